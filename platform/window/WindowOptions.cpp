/*
 * Turns a size text into two sides, or into nothing unless both numbers parse whole and lie within
 * the bounds.
 */
#include "platform/window/WindowOptions.h"

#include <charconv>

namespace Platform {

std::optional<glm::ivec2> WindowOptions::ParseSize(std::string_view text) {
    const size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return std::nullopt;
    auto number = [](std::string_view part, int& out) {
        if (part.empty()) return false;
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), out);
        // from_chars stops at the first character it can't use, so the end must be reached too:
        // "540x960p" and "540x96x0" fail on what is left over.
        return ec == std::errc() && end == part.data() + part.size();
    };
    glm::ivec2 size;
    if (!number(text.substr(0, x), size.x) || !number(text.substr(x + 1), size.y)) return std::nullopt;
    if (size.x < 64 || size.y < 64 || size.x > 8192 || size.y > 8192) return std::nullopt;
    return size;
}

} // namespace Platform
