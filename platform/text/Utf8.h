#pragma once

#include <cstddef>
#include <string_view>

namespace Platform::Utf8 {

// The replacement character returned for malformed input.
inline constexpr char32_t kReplacement = 0xFFFD;

// Decodes the code point at `pos` and moves `pos` past it. Malformed or truncated
// sequences, overlongs and surrogates read as U+FFFD and consume one byte.
char32_t Next(std::string_view text, std::size_t& pos);

}  // namespace Platform::Utf8
