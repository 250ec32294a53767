/*
 * Decides when to ask the player for a rating, asks through the adapter and remembers the outcome.
 * The counts, the postponement and the finished flag live in PlayerPrefs and are read afresh for
 * each check or change; the settings, adapter and shown flag live in the object. Initialize has to
 * come first, as nothing is due before it. ShowIfDue then gives the adapter a callback into
 * Answer, which stores the result, opens the page if the answer was positive and dismisses the
 * prompt.
 */
#include "platform/services/RatingPrompt.h"

#include <charconv>
#include <limits>

#include "platform/core/Log.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/Time.h"
#include "platform/core/WallClock.h"
#include "platform/services/WebAddress.h"

namespace Platform {
namespace {

constexpr double kSecondsPerHour = 3600.0;
constexpr const char* kLaunchesKey = "ratingPrompt.launches";
constexpr const char* kEventsKey = "ratingPrompt.significantEvents";
constexpr const char* kPostponedAtKey = "ratingPrompt.postponedAt";  // decimal text: 64-bit seconds
constexpr const char* kFinishedKey = "ratingPrompt.finished";

// Stays at the largest value, because adding one there would be signed overflow.
int32_t CountUp(int32_t count) { return count < std::numeric_limits<int32_t>::max() ? count + 1 : count; }

} // namespace

bool RatingPromptDue(const RatingPromptSettings& settings, const RatingPromptRecord& record, double secondsSinceLaunch,
                     int64_t now) {
    if (record.finished) return false;
    if (record.launches < settings.minimumLaunches) return false;
    if (record.significantEvents < settings.minimumCustomEvents) return false;
    if (secondsSinceLaunch < double(settings.delayAfterLaunchHours) * kSecondsPerHour) return false;
    // A cool-down of 24 hours blocks until 86400 seconds have passed, and at exactly 86400 the
    // prompt may ask again. A clock set back to before the postponement gives a negative
    // difference, which blocks even with a cool-down of 0.
    if (record.postponedAt != 0 &&
        double(now - record.postponedAt) < double(settings.postponeCooldownHours) * kSecondsPerHour)
        return false;
    return true;
}

RatingPromptRecord RatingPrompt::LoadRecord() {
    RatingPromptRecord record;
    record.launches = PlayerPrefs::GetInt(kLaunchesKey, 0);
    record.significantEvents = PlayerPrefs::GetInt(kEventsKey, 0);
    record.finished = PlayerPrefs::GetInt(kFinishedKey, 0) != 0;
    const std::string postponed = PlayerPrefs::GetString(kPostponedAtKey, "0");
    int64_t at = 0;
    const auto [end, error] = std::from_chars(postponed.data(), postponed.data() + postponed.size(), at);
    // The whole text must be a number: "12x" parses as 12 but stops before the x, so it is
    // refused, as are empty and out-of-range text.
    if (error != std::errc() || end != postponed.data() + postponed.size()) {
        Log::Warning("Rating prompt - the stored postponement '" + postponed + "' is not a time; taken as none");
        at = 0;
    }
    record.postponedAt = at;
    return record;
}

void RatingPrompt::StoreRecord(const RatingPromptRecord& record) {
    PlayerPrefs::SetInt(kLaunchesKey, record.launches);
    PlayerPrefs::SetInt(kEventsKey, record.significantEvents);
    PlayerPrefs::SetString(kPostponedAtKey, std::to_string(record.postponedAt));
    PlayerPrefs::SetInt(kFinishedKey, record.finished ? 1 : 0);
}

void RatingPrompt::Initialize(const RatingPromptSettings& settings) {
    m_settings = settings;
    m_initialized = true;
    RatingPromptRecord record = LoadRecord();
    // Every call counts as a launch, so a second one in the same run would bring the prompt
    // closer.
    record.launches = CountUp(record.launches);
    StoreRecord(record);
}

void RatingPrompt::SetAlertAdapter(RatingAlertAdapter* adapter) {
    // Setting the same adapter again must not clear m_shown while its prompt is still up.
    if (adapter == m_adapter) return;
    m_adapter = adapter;
    m_shown = false;  // a prompt shown by the old adapter went with it
}

void RatingPrompt::LogSignificantEvent() {
    RatingPromptRecord record = LoadRecord();
    record.significantEvents = CountUp(record.significantEvents);
    StoreRecord(record);
}

bool RatingPrompt::isDue() const {
    return m_initialized &&
           RatingPromptDue(m_settings, LoadRecord(), Time::realtimeSinceStartupAsDouble(), WallClock::UtcNow());
}

bool RatingPrompt::ShowIfDue() {
    if (m_shown || !m_adapter || !isDue()) return false;
    // Set before Show, so that an adapter answering within the call is not ignored by Answer.
    m_shown = true;
    m_adapter->Show([this](RatingAnswer answer) { Answer(answer); });
    return true;
}

void RatingPrompt::Answer(RatingAnswer answer) {
    if (!m_shown) return;
    // Cleared before anything else, so a second press or an answer sent from Dismiss does nothing.
    m_shown = false;
    RatingPromptRecord record = LoadRecord();
    if (answer == RatingAnswer::Neutral) record.postponedAt = WallClock::UtcNow();
    else record.finished = true;
    // Stored before the page opens, so the answer is already recorded when the platform takes
    // over.
    StoreRecord(record);
    if (answer == RatingAnswer::Positive) OpenRateAddress();
    if (m_adapter) m_adapter->Dismiss();
}

void RatingPrompt::OpenRateAddress() {
    const std::string& address = m_settings.rateAddress;
    if (address.empty()) {
        Log::Info("Rating prompt - no rating address is configured: nothing opens");
        return;
    }
    if (!IsWebAddress(address)) {
        Log::Warning("Rating prompt - '" + address + "' is not an http or https address: nothing opens");
        return;
    }
    OpenAddress(address);
}

} // namespace Platform
