#pragma once
#include "platform/core/Event.h"
#include "platform/input/FingerIds.h"

struct EmscriptenTouchEvent;
struct EmscriptenMouseEvent;
struct EmscriptenKeyboardEvent;

namespace Platform {

class WebCanvas;

// The page's touches, mouse and keys into Input: touches on the canvas as fingers, the
// left mouse button as the mouse (held through drags that leave the canvas), arrows,
// WASD, Escape and Enter as keys, printable keys as text. Touches and game keys are kept
// from the page (no scrolling, zooming or text selection).
class WebInput {
public:
    explicit WebInput(const WebCanvas& canvas) : m_canvas(canvas) {}
    ~WebInput();
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    void Listen();
    void Stop();
    // Lets go of everything held (the page went to the background).
    void ReleaseAll();

    // A touch lifted, a click or a key: what lets a page start its sound.
    Event<> onGesture;

private:
    // The page's events (html5.h); `self` is the WebInput. True keeps the page from them.
    static int OnTouch(int type, const EmscriptenTouchEvent* event, void* self);
    static int OnMouse(int type, const EmscriptenMouseEvent* event, void* self);
    static int OnKey(int type, const EmscriptenKeyboardEvent* event, void* self);

    const WebCanvas& m_canvas;
    FingerIds m_fingers;
    bool m_mouseDown = false;
    bool m_listening = false;
};

} // namespace Platform
