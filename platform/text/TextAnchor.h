#pragma once

namespace Platform {

// Where text sits in its box: vertical part first, then horizontal.
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// 0 left, 0.5 centre, 1 right.
inline float HorizontalFactor(TextAnchor a) { return static_cast<int>(a) % 3 * 0.5f; }
// 0 bottom, 0.5 middle, 1 top.
inline float VerticalFactor(TextAnchor a) { return 1.0f - static_cast<int>(a) / 3 * 0.5f; }

}  // namespace Platform
