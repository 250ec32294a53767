/*
 * Collects outlines as straight edges and turns them into signed-distance bytes. MoveTo starts a
 * contour, and the curve calls split themselves into LineTo steps from the current pen. Render
 * then makes two passes: the first finds the squared distance to the nearest edge, the second
 * decides inside or outside row by row and writes the bytes. Call Clear before each new shape,
 * since Render leaves the edges in place.
 */
#include "platform/text/SdfRasterizer.h"

#include <algorithm>
#include <cmath>

namespace Platform {

void SdfRasterizer::Clear() {
    m_edges.clear();
    m_open = false;
}

// Closes the contour before it, so callers need not close each one themselves.
void SdfRasterizer::MoveTo(Point p) {
    Close();
    m_start = m_pen = p;
    m_open = true;
}

void SdfRasterizer::LineTo(Point p) {
    // Zero-length edges are dropped because Render divides by the squared edge length.
    if (p.x != m_pen.x || p.y != m_pen.y) m_edges.push_back({m_pen, p});
    m_pen = p;
}

void SdfRasterizer::QuadTo(Point c, Point p, float tolerance) {
    // Deviation of the curve from its chord is a quarter of |p0 - 2c + p1|.
    const float dx = m_pen.x - 2 * c.x + p.x, dy = m_pen.y - 2 * c.y + p.y;
    const float error = 0.25f * std::sqrt(dx * dx + dy * dy);
    // Splitting into n steps cuts the deviation by n squared, hence the root. A deviation of 4
    // pixels at tolerance 0.2 gives sqrt(20), about 4.5, so 5 steps.
    const int steps = std::clamp(static_cast<int>(std::ceil(std::sqrt(error / tolerance))), 1, 64);
    // Saved because each LineTo moves the pen.
    const Point p0 = m_pen;
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / steps, u = 1 - t;
        LineTo({u * u * p0.x + 2 * u * t * c.x + t * t * p.x, u * u * p0.y + 2 * u * t * c.y + t * t * p.y});
    }
}

void SdfRasterizer::CubicTo(Point c1, Point c2, Point p, float tolerance) {
    const Point p0 = m_pen;
    const float ax = p0.x - 2 * c1.x + c2.x, ay = p0.y - 2 * c1.y + c2.y;
    const float bx = c1.x - 2 * c2.x + p.x, by = c1.y - 2 * c2.y + p.y;
    // The larger of the two second differences bounds the cubic's bend; three quarters of it
    // limits the distance from the chord.
    const float error = 0.75f * std::sqrt(std::max(ax * ax + ay * ay, bx * bx + by * by));
    const int steps = std::clamp(static_cast<int>(std::ceil(std::sqrt(error / tolerance))), 1, 64);
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / steps, u = 1 - t;
        const float w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
        LineTo({w0 * p0.x + w1 * c1.x + w2 * c2.x + w3 * p.x, w0 * p0.y + w1 * c1.y + w2 * c2.y + w3 * p.y});
    }
}

void SdfRasterizer::Close() {
    if (m_open) LineTo(m_start);
    m_open = false;
}

void SdfRasterizer::Render(int width, int height, float spread, std::uint8_t* out, int stride) {
    Close();
    if (width <= 0 || height <= 0) return;
    // Distances stay squared until the second pass, and the starting value caps them at the
    // spread.
    const float far2 = spread * spread;
    m_distance.assign(static_cast<std::size_t>(width) * height, far2);

    // Nearest edge distance, splatting each edge over its padded bounding box.
    for (const Edge& e : m_edges) {
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min(e.a.x, e.b.x) - spread)));
        const int x1 = std::min(width - 1, static_cast<int>(std::ceil(std::max(e.a.x, e.b.x) + spread)));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min(e.a.y, e.b.y) - spread)));
        const int y1 = std::min(height - 1, static_cast<int>(std::ceil(std::max(e.a.y, e.b.y) + spread)));
        const float ex = e.b.x - e.a.x, ey = e.b.y - e.a.y;
        const float invLength2 = 1.0f / (ex * ex + ey * ey);
        for (int y = y0; y <= y1; ++y) {
            float* row = &m_distance[static_cast<std::size_t>(y) * width];
            const float py = y + 0.5f - e.a.y;
            for (int x = x0; x <= x1; ++x) {
                const float px = x + 0.5f - e.a.x;
                // Clamping t keeps the nearest point on the segment, so beyond an end the distance
                // is to that end point.
                const float t = std::clamp((px * ex + py * ey) * invLength2, 0.0f, 1.0f);
                const float dx = px - t * ex, dy = py - t * ey;
                const float d2 = dx * dx + dy * dy;
                if (d2 < row[x]) row[x] = d2;
            }
        }
    }

    // Sign from non-zero winding along each row of pixel centres.
    const float scale = 127.5f / spread;
    for (int y = 0; y < height; ++y) {
        const float cy = y + 0.5f;
        m_crossings.clear();
        for (const Edge& e : m_edges) {
            // The half-open ranges count a vertex shared by two edges once when the outline passes
            // through it. Horizontal edges match neither test, so the division below never meets a
            // zero height.
            const bool down = e.a.y <= cy && cy < e.b.y;
            const bool up = e.b.y <= cy && cy < e.a.y;
            if (!down && !up) continue;
            const float x = e.a.x + (cy - e.a.y) * (e.b.x - e.a.x) / (e.b.y - e.a.y);
            m_crossings.emplace_back(x, down ? 1 : -1);
        }
        std::sort(m_crossings.begin(), m_crossings.end());
        std::size_t next = 0;
        // Crossings are used up from left to right. A hole drawn in the opposite direction brings
        // the sum back to 0 and so counts as outside.
        int winding = 0;
        const float* dist = &m_distance[static_cast<std::size_t>(y) * width];
        std::uint8_t* dst = out + static_cast<std::size_t>(y) * stride;
        for (int x = 0; x < width; ++x) {
            const float cx = x + 0.5f;
            while (next < m_crossings.size() && m_crossings[next].first < cx) winding += m_crossings[next++].second;
            const float d = std::sqrt(dist[x]);
            // With a spread of 8, 4 pixels inside gives 191 and 4 pixels outside gives 64.
            const float value = 127.5f + (winding != 0 ? d : -d) * scale;
            dst[x] = static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
        }
    }
}

}  // namespace Platform
