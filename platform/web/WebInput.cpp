/*
 * Translates browser events into calls on Input. Listen registers static callbacks with this
 * object as their user data; they turn positions into canvas pixels, push pointers, keys and text,
 * and answer whether the page should be kept from the event. The held fingers and mouse state tie
 * a press to its later moves and release, and let ReleaseAll cancel whatever is still down.
 */
#include "platform/web/WebInput.h"

#include <emscripten/html5.h>

#include <cstring>

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/web/WebCanvas.h"

namespace Platform {
namespace {

const char* const kWindow = EMSCRIPTEN_EVENT_TARGET_WINDOW;

// Matches the physical key's code, not the character it types. `key` is written only when this
// returns true.
bool EditKeyOf(const char* code, EditKey& key) {
    static constexpr struct {
        const char* code;
        EditKey key;
    } kKeys[] = {{"Backspace", EditKey::Backspace}, {"Delete", EditKey::Delete}, {"Enter", EditKey::Return},
                 {"NumpadEnter", EditKey::Return},  {"ArrowLeft", EditKey::Left}, {"ArrowRight", EditKey::Right},
                 {"Home", EditKey::Home},           {"End", EditKey::End}};
    for (const auto& k : kKeys)
        if (std::strcmp(code, k.code) == 0) return key = k.key, true;
    return false;
}

// Several codes share one key: both "KeyA" and "ArrowLeft" give Left, wherever the layout puts the
// letter A.
bool KeyOf(const char* code, InputKey& key) {
    static constexpr struct {
        const char* code;
        InputKey key;
    } kKeys[] = {{"ArrowLeft", InputKey::Left}, {"KeyA", InputKey::Left},     {"ArrowRight", InputKey::Right},
                 {"KeyD", InputKey::Right},     {"ArrowUp", InputKey::Up},    {"KeyW", InputKey::Up},
                 {"ArrowDown", InputKey::Down}, {"KeyS", InputKey::Down},     {"Escape", InputKey::Back},
                 {"Enter", InputKey::Submit},   {"NumpadEnter", InputKey::Submit}};
    for (const auto& k : kKeys)
        if (std::strcmp(code, k.code) == 0) return key = k.key, true;
    return false;
}

// One character typed: named keys ("Shift", "F5") are several ASCII letters.
bool IsCharacter(const EmscriptenKeyboardEvent& e) {
    // With Ctrl or Meta held, the key is a shortcut, not text.
    if (e.ctrlKey || e.metaKey || e.key[0] == 0) return false;
    const auto first = static_cast<unsigned char>(e.key[0]);
    // A first byte from 0x80 up starts a multi-byte UTF-8 character, so "é" passes although it has
    // two bytes. "F5" fails on its second byte, and control codes and 0x7f fail the range.
    return first >= 0x80 || (e.key[1] == 0 && first >= 0x20 && first != 0x7f);
}

} // namespace

// The registered callbacks hold a raw pointer to this object, so they must go before it does.
WebInput::~WebInput() { Stop(); }

void WebInput::Listen() {
    if (m_listening) return;
    m_listening = true;
    const char* canvas = WebCanvas::kSelector;
    auto touch = &OnTouch;
    emscripten_set_touchstart_callback(canvas, this, true, touch);
    emscripten_set_touchmove_callback(canvas, this, true, touch);
    emscripten_set_touchend_callback(canvas, this, true, touch);
    emscripten_set_touchcancel_callback(canvas, this, true, touch);
    auto mouse = &OnMouse;
    emscripten_set_mousedown_callback(canvas, this, true, mouse);
    // Moves and releases are heard on the window, while presses are heard on the canvas alone: a
    // drag starts on the canvas but may end anywhere.
    emscripten_set_mousemove_callback(kWindow, this, true, mouse);
    emscripten_set_mouseup_callback(kWindow, this, true, mouse);
    auto key = &OnKey;
    emscripten_set_keydown_callback(kWindow, this, true, key);
    emscripten_set_keyup_callback(kWindow, this, true, key);
}

void WebInput::Stop() {
    if (!m_listening) return;
    m_listening = false;
    // Cancels what is held, since no release will be heard once the callbacks are gone.
    ReleaseAll();
    const char* canvas = WebCanvas::kSelector;
    // A null callback removes the handler; this list has to mirror the one in Listen.
    emscripten_set_touchstart_callback(canvas, nullptr, true, nullptr);
    emscripten_set_touchmove_callback(canvas, nullptr, true, nullptr);
    emscripten_set_touchend_callback(canvas, nullptr, true, nullptr);
    emscripten_set_touchcancel_callback(canvas, nullptr, true, nullptr);
    emscripten_set_mousedown_callback(canvas, nullptr, true, nullptr);
    emscripten_set_mousemove_callback(kWindow, nullptr, true, nullptr);
    emscripten_set_mouseup_callback(kWindow, nullptr, true, nullptr);
    emscripten_set_keydown_callback(kWindow, nullptr, true, nullptr);
    emscripten_set_keyup_callback(kWindow, nullptr, true, nullptr);
}

// Pointers are cancelled rather than lifted, so an interrupted press isn't reported as an Up. The
// fingers are cleared only after the loop has read their ids.
void WebInput::ReleaseAll() {
    if (m_mouseDown) Input::PointerCancel(PointerEvent::kMouse);
    for (const int id : m_fingers.held()) Input::PointerCancel(id);
    m_mouseDown = false;
    m_fingers.Clear();
    for (int k = 0; k < int(InputKey::Count); ++k) Input::SetKey(InputKey(k), false);
}

int WebInput::OnTouch(int type, const EmscriptenTouchEvent* event, void* self) {
    auto& input = *static_cast<WebInput*>(self);
    const EmscriptenTouchEvent& e = *event;
    const double t = Time::realtimeSinceStartupAsDouble();
    const PointerPhase phase = type == EMSCRIPTEN_EVENT_TOUCHSTART ? PointerPhase::Down
                               : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? PointerPhase::Move
                               : type == EMSCRIPTEN_EVENT_TOUCHEND  ? PointerPhase::Up
                                                                    : PointerPhase::Cancel;
    for (int i = 0; i < e.numTouches; ++i) {
        const EmscriptenTouchPoint& touch = e.touches[i];
        // An event also lists touches that didn't change; pushing those would repeat moves or lift
        // fingers still down.
        if (!touch.isChanged) continue;
        // Only a Down passes true here; a negative id means the touch isn't followed, so nothing
        // is pushed for it.
        const int id = input.m_fingers.Find(touch.identifier, phase == PointerPhase::Down);
        if (id < 0) continue;
        Input::PushPointer({phase, id, input.m_canvas.ToPixels(double(touch.clientX), double(touch.clientY)), t});
        if (phase == PointerPhase::Up || phase == PointerPhase::Cancel) input.m_fingers.Release(touch.identifier);
    }
    // Raised inside the browser's callback, because browsers unlock sound only during a user's
    // gesture, and a finished touch counts as one. A cancelled touch doesn't raise it.
    if (type == EMSCRIPTEN_EVENT_TOUCHEND) input.onGesture.Raise();
    return 1; // no scrolling, zooming or emulated mouse events
}

int WebInput::OnMouse(int type, const EmscriptenMouseEvent* event, void* self) {
    auto& input = *static_cast<WebInput*>(self);
    const EmscriptenMouseEvent& e = *event;
    // Button 0 is the left one; presses and releases of others stay with the page.
    if (type != EMSCRIPTEN_EVENT_MOUSEMOVE && e.button != 0) return 0;
    const glm::vec2 position = input.m_canvas.ToPixels(double(e.clientX), double(e.clientY));
    const double t = Time::realtimeSinceStartupAsDouble();
    switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
        // A second press while one is held is kept from the page but not pushed, so each Down is
        // followed by one Up or cancel.
        if (input.m_mouseDown) return 1;
        input.m_mouseDown = true;
        Input::PushPointer({PointerPhase::Down, PointerEvent::kMouse, position, t});
        return 1;
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
        // Moves without a press are not pushed, so hovering produces no pointer events.
        if (!input.m_mouseDown) return 0;
        Input::PushPointer({PointerPhase::Move, PointerEvent::kMouse, position, t});
        return 1;
    default: // up
        // The press began outside the canvas or was already cancelled by ReleaseAll.
        if (!input.m_mouseDown) return 0;
        input.m_mouseDown = false;
        Input::PushPointer({PointerPhase::Up, PointerEvent::kMouse, position, t});
        input.onGesture.Raise();
        return 1;
    }
}

int WebInput::OnKey(int type, const EmscriptenKeyboardEvent* event, void* self) {
    auto& input = *static_cast<WebInput*>(self);
    const EmscriptenKeyboardEvent& e = *event;
    const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    bool used = false;
    EditKey edit;
    // Auto-repeat is let through here, so holding Backspace keeps deleting.
    if (down && EditKeyOf(e.code, edit)) Input::PushEditKey(edit), used = true;
    InputKey key;
    // Repeats are dropped for game keys, whose state is already down. Enter does both jobs: Return
    // for editing and Submit as a key.
    if (!e.repeat && KeyOf(e.code, key)) Input::SetKey(key, down), used = true;
    // Typing alone doesn't mark the event as used: "x" is pushed as text and still reaches the
    // page, while "a" is also Left and is kept.
    if (down && IsCharacter(e)) Input::PushText(e.key);
    if (down) input.onGesture.Raise();
    return used ? 1 : 0; // the page keeps its own keys (reload, zoom, developer tools)
}

} // namespace Platform
