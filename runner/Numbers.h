#pragma once
#include <charconv>
#include <cmath>
#include <string>

namespace Runner {

// The whole text as a number: no sign for unsigned types, no spaces, nothing after it.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}

// The whole text as a finite decimal number.
inline bool ParseDouble(const std::string& text, double& out) {
    try {
        size_t used = 0;
        out = std::stod(text, &used);
        return used == text.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

} // namespace Runner
