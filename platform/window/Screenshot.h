#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Platform {

// Pictures of what was drawn: the current context's back buffer as RGBA8, and PNG files.
class Screenshot {
public:
    // Reads the framebuffer now bound for drawing (the window's back buffer after a frame
    // is drawn and before it is shown). Rows come bottom first, as OpenGL gives them.
    static bool ReadPixels(int width, int height, std::vector<uint8_t>& rgba);
    // Writes bottom-first RGBA8 rows as a PNG (top row first in the file).
    static bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                         std::string& error);
    // Both of the above.
    static bool Capture(const std::string& path, int width, int height, std::string& error);
};

} // namespace Platform
