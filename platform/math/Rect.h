#pragma once
#include <glm/glm.hpp>

namespace Platform {

// Axis-aligned rectangle: position (x, y) is its minimum corner. A negative size is allowed
// and read through min/max as the normalised rectangle.
struct Rect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float px, float py, float w, float h) : x(px), y(py), width(w), height(h) {}
    constexpr Rect(const glm::vec2& position, const glm::vec2& size) : x(position.x), y(position.y), width(size.x), height(size.y) {}
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    constexpr glm::vec2 position() const { return {x, y}; }
    constexpr void position(const glm::vec2& value) { x = value.x; y = value.y; }
    constexpr glm::vec2 size() const { return {width, height}; }
    constexpr void size(const glm::vec2& value) { width = value.x; height = value.y; }
    constexpr glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Moves the rectangle, keeping its size.
    constexpr void center(const glm::vec2& value) { x = value.x - width * 0.5f; y = value.y - height * 0.5f; }

    constexpr float xMin() const { return width < 0 ? x + width : x; }
    constexpr float xMax() const { return width < 0 ? x : x + width; }
    constexpr float yMin() const { return height < 0 ? y + height : y; }
    constexpr float yMax() const { return height < 0 ? y : y + height; }
    constexpr glm::vec2 min() const { return {xMin(), yMin()}; }
    constexpr glm::vec2 max() const { return {xMax(), yMax()}; }

    // Minimum edges inclusive, maximum edges exclusive.
    constexpr bool Contains(const glm::vec2& point) const {
        return point.x >= xMin() && point.x < xMax() && point.y >= yMin() && point.y < yMax();
    }
    // True when the interiors intersect (touching edges do not overlap).
    constexpr bool Overlaps(const Rect& other) const {
        return other.xMax() > xMin() && other.xMin() < xMax() && other.yMax() > yMin() && other.yMin() < yMax();
    }

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

} // namespace Platform
