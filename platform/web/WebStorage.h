#pragma once
#include "platform/core/Event.h"

namespace Platform {

// The data folder in the browser: /data, an IndexedDB folder (IDBFS) that the page loads
// before the game starts (page/shell.js). Each file Files::WriteAtomic replaces there is
// copied to IndexedDB right after (write, rename, then sync), so a reload or a closed tab
// keeps it.
class WebStorage {
public:
    static constexpr const char* kDataFolder = "/data";

    // Makes /data the persistent data folder and syncs after each replaced file.
    void Start();
    void Stop();

private:
    Subscription m_onReplaced;
};

} // namespace Platform
