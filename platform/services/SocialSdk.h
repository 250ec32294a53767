#pragma once
#include <functional>

namespace Platform {

// Social-network SDK: initialised at start; the app reports its activation once ready.
class SocialSdk {
public:
    virtual ~SocialSdk() = default;
    // onInitialized runs when initialisation completes (possibly inside this call).
    virtual void Init(std::function<void()> onInitialized) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void ActivateApp() = 0;
};

} // namespace Platform
