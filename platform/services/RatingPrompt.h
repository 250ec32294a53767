#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace Platform {

// When the rating prompt may ask, and what a positive answer opens.
struct RatingPromptSettings {
    int32_t minimumCustomEvents = 0;  // significant events logged, over all runs
    int32_t minimumLaunches = 2;      // launches, this one included
    float postponeCooldownHours = 0.0f;
    float delayAfterLaunchHours = 0.0f;
    std::string rateAddress;          // http(s) page opened by a positive answer; empty: none
};

// What the prompt remembers between runs, in the preference store.
struct RatingPromptRecord {
    int32_t launches = 0;
    int32_t significantEvents = 0;
    int64_t postponedAt = 0;  // wall-clock seconds of the last postponement; 0: never
    bool finished = false;    // rated or refused: never asked again

    bool operator==(const RatingPromptRecord&) const = default;
};

enum class RatingAnswer { Positive, Negative, Neutral };

// The view through which the service asks the player; supplied by the game's rating popup.
class RatingAlertAdapter {
public:
    using AnswerHandler = std::function<void(RatingAnswer)>;
    virtual ~RatingAlertAdapter() = default;
    // Shows the prompt; its positive, negative and neutral buttons answer through onAnswer.
    virtual void Show(AnswerHandler onAnswer) = 0;
    virtual void Dismiss() = 0;
};

// Whether the prompt may ask now: never after a rating or a refusal; otherwise once the
// player has launched and played enough, the launch is old enough and a postponement's
// cool-down has passed.
bool RatingPromptDue(const RatingPromptSettings& settings, const RatingPromptRecord& record, double secondsSinceLaunch,
                     int64_t now);

// The rating-prompt service: configured at start, counts launches and significant events,
// asks through the adapter when due and remembers the answer: a rating or a refusal ends
// it for good, a postponement waits for the cool-down. Where the positive answer leads is
// the platform's (OpenAddress).
class RatingPrompt {
public:
    virtual ~RatingPrompt() = default;

    // Takes the settings and counts this launch.
    virtual void Initialize(const RatingPromptSettings& settings);
    const RatingPromptSettings& settings() const { return m_settings; }
    bool initialized() const { return m_initialized; }

    // The adapter stays the service's until replaced; one that goes away hands itself back
    // (SetAlertAdapter(nullptr)) first.
    void SetAlertAdapter(RatingAlertAdapter* adapter);
    RatingAlertAdapter* alertAdapter() const { return m_adapter; }

    void LogSignificantEvent();
    bool isDue() const;
    // Shows the prompt through the adapter when it is due and none is shown; true if shown.
    bool ShowIfDue();
    bool shown() const { return m_shown; }
    // The adapter's buttons; ignored while nothing is shown.
    void Answer(RatingAnswer answer);

    static RatingPromptRecord LoadRecord();
    static void StoreRecord(const RatingPromptRecord& record);

protected:
    // Opens an address that IsWebAddress accepted.
    virtual void OpenAddress(const std::string& address) = 0;

private:
    void OpenRateAddress();

    RatingPromptSettings m_settings;
    RatingAlertAdapter* m_adapter = nullptr;
    bool m_initialized = false;
    bool m_shown = false;
};

} // namespace Platform
