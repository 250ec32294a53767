#pragma once

namespace Platform {

// The size of the window's drawable area in pixels, set by the window backend (and by
// tests); portrait 1080 x 1920 until then.
class Screen {
public:
    static int width() { return s_width; }
    static int height() { return s_height; }
    // Sizes below 1 pixel are taken as 1.
    static void SetSize(int width, int height);

private:
    static inline int s_width = 1080;
    static inline int s_height = 1920;
};

} // namespace Platform
