/*
 * Hands out one shared instance of each outside service, held in a single registry of owning
 * pointers. A getter fills its empty slot with the headless implementation on first use, and Set
 * replaces what a slot holds. Install in the header goes through Set as well, so an implementation
 * meant to be used from the start must be installed before the first getter call for its
 * interface.
 */
#include "platform/services/Services.h"

#include "platform/services/HeadlessAnalytics.h"
#include "platform/services/HeadlessMixerParameters.h"
#include "platform/services/HeadlessHaptics.h"
#include "platform/services/HeadlessLocale.h"
#include "platform/services/HeadlessRatingPrompt.h"
#include "platform/services/HeadlessReachability.h"
#include "platform/services/HeadlessRemoteSettings.h"
#include "platform/services/HeadlessSocialSdk.h"

namespace Platform {

namespace {

// Owns the current services. An empty pointer means that nothing is installed yet and the getter
// is to create the default.
struct Registry {
    std::unique_ptr<Analytics> analytics;
    std::unique_ptr<SocialSdk> socialSdk;
    std::unique_ptr<RatingPrompt> ratingPrompt;
    std::unique_ptr<Haptics> haptics;
    std::unique_ptr<RemoteSettings> remoteSettings;
    std::unique_ptr<MixerParameters> audioMixer;
    std::unique_ptr<Locale> locale;
    std::unique_ptr<Reachability> reachability;
};

// The function-local static is built on the first call, so a service can be requested even while
// other globals are still being initialised.
Registry& registry() {
    static Registry instance;
    return instance;
}

// Interface is deduced from the slot, so callers name only the headless class. The reference
// returned stays valid until that slot is replaced or reset.
template <class Headless, class Interface>
Interface& Get(std::unique_ptr<Interface>& slot) {
    if (!slot) slot = std::make_unique<Headless>();
    return *slot;
}

} // namespace

Analytics& Services::analytics() { return Get<HeadlessAnalytics>(registry().analytics); }
SocialSdk& Services::socialSdk() { return Get<HeadlessSocialSdk>(registry().socialSdk); }
RatingPrompt& Services::ratingPrompt() { return Get<HeadlessRatingPrompt>(registry().ratingPrompt); }
Haptics& Services::haptics() { return Get<HeadlessHaptics>(registry().haptics); }
RemoteSettings& Services::remoteSettings() { return Get<HeadlessRemoteSettings>(registry().remoteSettings); }
MixerParameters& Services::audioMixer() { return Get<HeadlessMixerParameters>(registry().audioMixer); }
Locale& Services::locale() { return Get<HeadlessLocale>(registry().locale); }
Reachability& Services::reachability() { return Get<HeadlessReachability>(registry().reachability); }

// Overload resolution on the pointer type picks the slot. The previous service is destroyed here,
// which ends references obtained earlier; a null pointer empties the slot, and the next getter
// creates the headless one again.
void Services::Set(std::unique_ptr<Analytics> service) { registry().analytics = std::move(service); }
void Services::Set(std::unique_ptr<SocialSdk> service) { registry().socialSdk = std::move(service); }
void Services::Set(std::unique_ptr<RatingPrompt> service) { registry().ratingPrompt = std::move(service); }
void Services::Set(std::unique_ptr<Haptics> service) { registry().haptics = std::move(service); }
void Services::Set(std::unique_ptr<RemoteSettings> service) { registry().remoteSettings = std::move(service); }
void Services::Set(std::unique_ptr<MixerParameters> service) { registry().audioMixer = std::move(service); }
void Services::Set(std::unique_ptr<Locale> service) { registry().locale = std::move(service); }
void Services::Set(std::unique_ptr<Reachability> service) { registry().reachability = std::move(service); }

// Only empties the slots; the fresh instances appear one by one as the getters are called.
void Services::Reset() { registry() = Registry{}; }

} // namespace Platform
