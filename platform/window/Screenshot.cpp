/*
 * Reads the window's back buffer into memory and writes it as a PNG, turning the rows over on the
 * way. Capture joins the two steps and needs the OpenGL context to be current.
 */
#include "platform/window/Screenshot.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <algorithm>
#include <filesystem>

#include "platform/render/DriverAllocations.h"
#include "platform/render/GlApi.h"

namespace Platform {

bool Screenshot::ReadPixels(int width, int height, std::vector<uint8_t>& rgba) {
    // Checked before the casts, which would turn a negative size into a huge one.
    if (width <= 0 || height <= 0) return false;
    rgba.resize(size_t(width) * size_t(height) * 4);
    DriverAllocations driver;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Framebuffer 0 is the window's own; it stays bound for reading afterwards.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    return glGetError() == GL_NO_ERROR;
}

bool Screenshot::WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                          std::string& error) {
    // A buffer that is too short is refused here, so the row copies below stay inside it.
    if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4) {
        error = "no picture to write";
        return false;
    }
    std::error_code ec;
    const std::filesystem::path file(path);
    // A folder that can't be made isn't reported here; the write below then fails.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // The file reads top down.
    const size_t stride = size_t(width) * 4;
    // With a height of 3, file row 0 is taken from row 2, row 1 from row 1 and row 2 from row 0.
    std::vector<uint8_t> flipped(stride * size_t(height));
    for (int y = 0; y < height; ++y)
        std::copy_n(rgba.data() + size_t(height - 1 - y) * stride, stride, flipped.data() + size_t(y) * stride);
    if (!stbi_write_png(path.c_str(), width, height, 4, flipped.data(), int(stride))) {
        error = "can't write " + path;
        return false;
    }
    return true;
}

bool Screenshot::Capture(const std::string& path, int width, int height, std::string& error) {
    std::vector<uint8_t> pixels;
    if (!ReadPixels(width, height, pixels)) {
        error = "can't read the framebuffer";
        return false;
    }
    return WritePng(path, width, height, pixels, error);
}

} // namespace Platform
