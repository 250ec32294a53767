#pragma once

#include <cstddef>
#include <string_view>

namespace Platform::Utf8 {

// The replacement character returned for malformed input.
inline constexpr char32_t kReplacement = 0xFFFD;

// Decodes the code point at `pos` and moves `pos` past it. Malformed or truncated
// sequences, overlongs and surrogates read as U+FFFD and consume one byte.
char32_t Next(std::string_view text, std::size_t& pos);

// True when every sequence of the text decodes (an authored U+FFFD is fine).
bool IsValid(std::string_view text);

// A byte inside a sequence, never the start of a code point.
constexpr bool IsContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

}  // namespace Platform::Utf8
