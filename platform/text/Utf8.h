#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Platform::Utf8 {

// The replacement character returned for malformed input.
inline constexpr char32_t kReplacement = 0xFFFD;

// Decodes the code point at `pos` and moves `pos` past it. Malformed or truncated
// sequences, overlongs and surrogates read as U+FFFD and consume one byte.
char32_t Next(std::string_view text, std::size_t& pos);

// True when every sequence of the text decodes (an authored U+FFFD is fine).
bool IsValid(std::string_view text);

// Appends the code point's encoding (U+FFFD for one that can't be encoded).
void Append(std::string& out, char32_t codepoint);

// The capital of a letter of ASCII or Latin-1 whose capital is in Latin-1 too ("é" → "É");
// any other code point as it is ("ß" and "ÿ" among them).
char32_t ToUpperLatin1(char32_t codepoint);
// The text with every such letter in capitals; malformed bytes become U+FFFD.
std::string ToUpperLatin1(std::string_view text);

// A byte inside a sequence, never the start of a code point.
constexpr bool IsContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

}  // namespace Platform::Utf8
