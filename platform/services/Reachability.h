#pragma once

namespace Platform {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// Whether the internet can be reached, and how.
class Reachability {
public:
    virtual ~Reachability() = default;
    virtual NetworkReachability internetReachability() const = 0;
};

} // namespace Platform
