#include "platform/web/WebStorage.h"

#include <emscripten.h>

#include <string>

#include "platform/core/Files.h"

namespace Platform {
namespace {

// The page's sync (page/shell.js) runs one at a time and coalesces requests made meanwhile.
EM_JS(void, sb_sync_data_folder, (), {
    if (Module.syncDataFolder) Module.syncDataFolder();
});

} // namespace

void WebStorage::Start() {
    Files::SetPersistentDataPath(kDataFolder);
    const std::string prefix = std::string(kDataFolder) + "/";
    m_onReplaced = Files::onReplaced.Subscribe([prefix](const std::string& path) {
        if (path.compare(0, prefix.size(), prefix) == 0) sb_sync_data_folder();
    });
}

void WebStorage::Stop() { m_onReplaced.Cancel(); }

} // namespace Platform
