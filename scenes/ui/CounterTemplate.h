#pragma once
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "platform/math/Color.h"
#include "ui/framework/UIStyle.h"

namespace Brindo {
namespace UI {
class CurrencyCounter;
}

struct CounterOptions {
    std::string name = "CoinCounter";
    std::string icon = "coin";  // atlas sprite
    Platform::Color iconColor = Platform::Color::white;
    glm::vec2 size{340.0f, 100.0f};
};

// A currency counter in the game's look under `parent`: a dark pill with the currency's
// icon at its left end and the outlined amount, sparks while counting up and a burst when
// it lands. It fades in and out; `configure` sets its members (offsets, timings) before it
// wakes.
UI::CurrencyCounter* BuildCurrencyCounter(Platform::Transform* parent, const CounterOptions& options,
                                          const std::function<void(UI::CurrencyCounter&)>& configure = {});

} // namespace Brindo
