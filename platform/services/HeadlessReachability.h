#pragma once
#include "platform/services/Reachability.h"

namespace Platform {

// Reachable over the local network unless a test says otherwise.
class HeadlessReachability : public Reachability {
public:
    NetworkReachability internetReachability() const override { return reachability; }

    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
};

} // namespace Platform
