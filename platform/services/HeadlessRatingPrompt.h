#pragma once
#include "platform/services/RatingPrompt.h"

namespace Platform {

// Keeps the settings and adapter it was given.
class HeadlessRatingPrompt : public RatingPrompt {
public:
    void Initialize(const RatingPromptSettings& given) override {
        settings = given;
        ++initializeCount;
    }
    void SetAlertAdapter(RatingAlertAdapter* adapter) override { m_adapter = adapter; }
    RatingAlertAdapter* alertAdapter() const override { return m_adapter; }

    RatingPromptSettings settings;
    int initializeCount = 0;

private:
    RatingAlertAdapter* m_adapter = nullptr;
};

} // namespace Platform
