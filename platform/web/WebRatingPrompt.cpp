#include "platform/web/WebRatingPrompt.h"

#include <emscripten.h>

#include "platform/core/Log.h"

namespace Platform {
namespace {

// A new tab that can't reach back into the game's page (so window.open answers null even
// when the tab opens: only a thrown error tells of a failure).
EM_JS(int, sb_open_tab, (const char* address), {
    try {
        window.open(UTF8ToString(address), "_blank", "noopener,noreferrer");
        return 1;
    } catch (e) {
        return 0;
    }
});

} // namespace

void WebRatingPrompt::OpenAddress(const std::string& address) {
    if (sb_open_tab(address.c_str())) Log::Info("Rating prompt - opens " + address);
    else Log::Warning("Rating prompt - the browser didn't open " + address);
}

} // namespace Platform
