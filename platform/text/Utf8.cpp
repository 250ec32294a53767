/*
 * Reads and writes UTF-8 one code point at a time. The validity test and the capitalising of a
 * text both step through the bytes with the same strict decoder. Their loops end because it moves
 * on by at least one byte, even on malformed input.
 */
#include "platform/text/Utf8.h"

namespace Platform::Utf8 {

// `pos` must be below the text's size, as the lead byte is read unchecked.
char32_t Next(std::string_view text, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    int length = 0;
    char32_t cp = 0;
    // The smallest code point that needs this length: C0 80 decodes to 0, below 0x80, and is
    // rejected as overlong.
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) { length = 2; cp = lead & 0x1F; minimum = 0x80; }
    else if ((lead & 0xF0) == 0xE0) { length = 3; cp = lead & 0x0F; minimum = 0x800; }
    else if ((lead & 0xF8) == 0xF0) { length = 4; cp = lead & 0x07; minimum = 0x10000; }
    else { ++pos; return kReplacement; }

    if (pos + length > text.size()) { ++pos; return kReplacement; }
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(pos + i);
        // Stepping over the lead byte alone lets the next byte be read afresh: E2 41 42 gives
        // U+FFFD, 'A', 'B'.
        if (!IsContinuation(text[pos + i])) { ++pos; return kReplacement; }
        // Each byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (next & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) { ++pos; return kReplacement; }
    pos += length;
    return cp;
}

bool IsValid(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        // Malformed input reads as U+FFFD over one byte; a real U+FFFD takes three.
        if (Next(text, pos) == kReplacement && pos - start == 1) return false;
    }
    return true;
}

void Append(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

char32_t ToUpperLatin1(char32_t cp) {
    if (cp >= U'a' && cp <= U'z') return cp - 0x20;
    // à to þ, less the division sign: their capitals lie 0x20 below.
    if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7) return cp - 0x20;
    return cp;
}

std::string ToUpperLatin1(std::string_view text) {
    std::string out;
    // Capitals take as many bytes as their small letters, so only malformed bytes, growing from
    // one to three, can exceed this.
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) Append(out, ToUpperLatin1(Next(text, pos)));
    return out;
}

}  // namespace Platform::Utf8
