#pragma once
#include "platform/services/RemoteSettings.h"

namespace Platform {

// Sends an update only when a test asks for one.
class HeadlessRemoteSettings : public RemoteSettings {
public:
    void RaiseUpdate() { onUpdate.Raise(); }
};

} // namespace Platform
