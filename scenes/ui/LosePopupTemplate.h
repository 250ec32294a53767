#pragma once
namespace Platform {
class Transform;
}
namespace Brindo::Scene::MainScene::UI {
class LosePopup;
}

namespace Brindo {

// The lose popup in the game's look, a full-screen child of `parent` (a screen canvas): the
// veil and a red-headed window "LEVEL FAILED" that pops in, a shaking broken star with
// "SO CLOSE!", the second chance as a reward offer ("REVIVE", or "RETRY" as authored), "SKIP
// LEVEL" when asked for, and "NO THANKS"; without offers only "TRY AGAIN".
class LosePopupTemplate {
public:
    // The second chance after a loss: the revive (the game's own), or, chosen for a session
    // (the runner's --lose-offer), the retry or the skip.
    enum class Offer { Revive, Retry, Skip };

    static Scene::MainScene::UI::LosePopup* Build(Platform::Transform* parent);
    // For the scenes built from now on.
    static void SetOffer(Offer offer) { s_offer = offer; }
    static Offer offer() { return s_offer; }

private:
    static inline Offer s_offer = Offer::Revive;
};

} // namespace Brindo
