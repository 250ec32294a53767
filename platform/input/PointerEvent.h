#pragma once
#include <glm/glm.hpp>

namespace Platform {

enum class PointerPhase { Down, Move, Up, Cancel };

// A press, drag or release of the mouse or of one finger. Positions are screen pixels
// (the drawable's, so high-DPI screens give real pixels), origin at the bottom left, +y up.
struct PointerEvent {
    static constexpr int kMouse = -1;

    PointerPhase phase = PointerPhase::Down;
    int pointerId = kMouse; // -1 the mouse's left button; 0, 1, ... fingers in the order they touched
    glm::vec2 position{0.0f};
    double time = 0.0; // realtimeSinceStartup when it happened
};

} // namespace Platform
