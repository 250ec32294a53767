#pragma once
#include <cstdint>

namespace Platform {

// Timing parameters of the rating prompt.
struct RatingPromptSettings {
    int32_t minimumCustomEvents = 0;
    float postponeCooldownHours = 0.0f;
    float delayAfterLaunchHours = 0.0f;
};

// The view through which the service asks the player; supplied by the game's rating popup.
class RatingAlertAdapter {
public:
    virtual ~RatingAlertAdapter() = default;
    virtual void Show() = 0;
    virtual void Dismiss() = 0;
};

// Rating-prompt service: configured at start, shows its prompt through the adapter.
class RatingPrompt {
public:
    virtual ~RatingPrompt() = default;
    virtual void Initialize(const RatingPromptSettings& settings) = 0;
    virtual void SetAlertAdapter(RatingAlertAdapter* adapter) = 0;
    virtual RatingAlertAdapter* alertAdapter() const = 0;
};

} // namespace Platform
