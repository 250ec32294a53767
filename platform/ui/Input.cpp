/*
 * Buffers pointer, text and key events in one first-in, first-out queue, so their relative order
 * survives until Pop takes them out. The public calls build an event and go through Push, which
 * limits the queue's length.
 */
#include "platform/ui/Input.h"

#include <deque>

#include "platform/camera/Screen.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/EventSystem.h"

namespace Platform::UI {

namespace {
constexpr size_t kMaxQueued = 4096;
std::deque<Input::Event>& Queue() {
    static std::deque<Input::Event> queue;
    return queue;
}
} // namespace

void Input::Push(Event event) {
    auto& queue = Queue();
    if (queue.size() >= kMaxQueued) {
        Log::Warning("Interface input queue full: oldest event dropped");
        queue.pop_front();
    }
    queue.push_back(std::move(event));
    // Make sure someone delivers it.
    if (Engine::exists()) EventSystem::Get();
}

// Fields a kind doesn't use get filler values, such as Return here, so readers must check kind
// first.
void Input::PointerDown(int id, const glm::vec2& p) { Push({Kind::Down, id, p, {}, EditKey::Return}); }
void Input::PointerMove(int id, const glm::vec2& p) { Push({Kind::Move, id, p, {}, EditKey::Return}); }
void Input::PointerUp(int id, const glm::vec2& p) { Push({Kind::Up, id, p, {}, EditKey::Return}); }
void Input::PointerCancel(int id) { Push({Kind::Cancel, id, glm::vec2(0.0f), {}, EditKey::Return}); }
void Input::TextInput(std::string_view utf8) {
    if (!utf8.empty()) Push({Kind::Text, kMouse, glm::vec2(0.0f), std::string(utf8), EditKey::Return});
}
void Input::KeyDown(EditKey key) { Push({Kind::Key, kMouse, glm::vec2(0.0f), {}, key}); }

// Flips y: in a screen 600 high, a window y of 10 becomes 590.
glm::vec2 Input::FromWindowPoint(const glm::vec2& p) { return {p.x, float(Screen::height()) - p.y}; }

size_t Input::pending() { return Queue().size(); }

bool Input::Pop(Event& out) {
    auto& queue = Queue();
    if (queue.empty()) return false;
    out = std::move(queue.front());
    queue.pop_front();
    return true;
}

void Input::Clear() { Queue().clear(); }

} // namespace Platform::UI
