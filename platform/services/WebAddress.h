#pragma once
#include <string_view>

namespace Platform {

// An address the game may hand to a browser: "http://" or "https://" (either case) and a
// host, with no spaces or control characters. Anything else (a file, a script, a command
// line option) is refused.
bool IsWebAddress(std::string_view address);

} // namespace Platform
