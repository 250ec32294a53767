#pragma once

#include <cstdint>
#include <vector>

namespace Platform {

// Turns closed polygon outlines into a signed-distance bitmap. Distances are exact to
// the polygon edges within `spread` pixels; inside follows the non-zero winding rule.
// Work is proportional to edges x spread^2, not pixels x edges.
class SdfRasterizer {
public:
    struct Point { float x, y; };  // bitmap pixels, y down

    void Clear();
    void MoveTo(Point p);
    void LineTo(Point p);
    void QuadTo(Point control, Point p, float tolerance = 0.2f);
    void CubicTo(Point c1, Point c2, Point p, float tolerance = 0.2f);
    void Close();

    // Writes width x height bytes at `out` (row stride `stride`): 128 on the outline,
    // 255 at `spread` pixels inside, 0 at `spread` outside.
    void Render(int width, int height, float spread, std::uint8_t* out, int stride);

private:
    struct Edge { Point a, b; };
    std::vector<Edge> m_edges;
    Point m_start{0, 0};
    Point m_pen{0, 0};
    bool m_open = false;
    std::vector<float> m_distance;
    std::vector<std::pair<float, int>> m_crossings;
};

}  // namespace Platform
