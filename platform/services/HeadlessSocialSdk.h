/*
 * Acts as a social SDK whose initialisation has finished by the time Init returns.
 */
#pragma once
#include "platform/services/SocialSdk.h"

namespace Platform {

// Completes initialisation at once and records the calls.
class HeadlessSocialSdk : public SocialSdk {
public:
    void Init(std::function<void()> onInitialized) override {
        ++initCount;
        initialized = true;
        // Runs after the flag is set, so a callback that asks IsInitialized sees true; an empty
        // callback is skipped.
        if (onInitialized) onInitialized();
    }
    bool IsInitialized() const override { return initialized; }
    void ActivateApp() override { ++activateCount; }

    bool initialized = false;
    int initCount = 0;
    int activateCount = 0;
};

} // namespace Platform
