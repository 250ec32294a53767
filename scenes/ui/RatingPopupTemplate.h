#pragma once
namespace Platform {
class Transform;
}
namespace Brindo::UI {
class RatingPopup;
}

namespace Brindo {

// The rating prompt's popup in the game's look, a full-screen child of `parent` (a screen
// canvas), with the prompt's adapter on it: five gold stars on the header, sparkles rising
// behind them while the player is asked "ENJOYING SWITCHBACK?" ("NOT REALLY", "YES!"),
// then "RATE US!" ("LATER", "RATE") while the stars pop in turn.
class RatingPopupTemplate {
public:
    static UI::RatingPopup* Build(Platform::Transform* parent);
};

} // namespace Brindo
