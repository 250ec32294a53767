#pragma once
#include <memory>
#include <utility>

#include "platform/services/Analytics.h"
#include "platform/services/MixerParameters.h"
#include "platform/services/Haptics.h"
#include "platform/services/Locale.h"
#include "platform/services/RatingPrompt.h"
#include "platform/services/Reachability.h"
#include "platform/services/RemoteSettings.h"
#include "platform/services/SocialSdk.h"

namespace Platform {

// The outside services, one instance of each. Until another is installed, each is its
// headless implementation.
class Services {
public:
    static Analytics& analytics();
    static SocialSdk& socialSdk();
    static RatingPrompt& ratingPrompt();
    static Haptics& haptics();
    static RemoteSettings& remoteSettings();
    static MixerParameters& audioMixer();
    static Locale& locale();
    static Reachability& reachability();

    static void Set(std::unique_ptr<Analytics> service);
    static void Set(std::unique_ptr<SocialSdk> service);
    static void Set(std::unique_ptr<RatingPrompt> service);
    static void Set(std::unique_ptr<Haptics> service);
    static void Set(std::unique_ptr<RemoteSettings> service);
    static void Set(std::unique_ptr<MixerParameters> service);
    static void Set(std::unique_ptr<Locale> service);
    static void Set(std::unique_ptr<Reachability> service);

    // Creates a service, puts it in the place of the interface it implements and returns it:
    //   auto& haptics = Services::Install<HeadlessHaptics>();
    template <class T, class... A>
    static T& Install(A&&... args) {
        auto service = std::make_unique<T>(std::forward<A>(args)...);
        T& installed = *service;
        Set(std::move(service));
        return installed;
    }

    // Fresh headless implementations of every service (tests).
    static void Reset();
};

} // namespace Platform
