/*
 * Accepts an address only after checking its scheme, that something other than '/' follows it, and
 * that no byte is a space or control character.
 */
#include "platform/services/WebAddress.h"

#include <cctype>

namespace Platform {
namespace {

// Only the text is lowered, so the prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

} // namespace

bool IsWebAddress(std::string_view address) {
    size_t rest = 0;
    if (StartsWithNoCase(address, "https://")) rest = 8;
    else if (StartsWithNoCase(address, "http://")) rest = 7;
    else return false;
    if (rest == address.size() || address[rest] == '/') return false;  // no host
    for (const char c : address) {
        // Unsigned, so that bytes from 0x80 up, as in UTF-8, aren't taken for control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F) return false;
    }
    return true;
}

} // namespace Platform
