#pragma once
#include "platform/core/Event.h"

namespace Platform {

// Remote-settings service; only its update notification is used.
class RemoteSettings {
public:
    virtual ~RemoteSettings() = default;
    Event<> onUpdate;
};

} // namespace Platform
