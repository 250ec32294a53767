/*
 * Assembles the overlay with the two currency counters, placing each from the screen's top-right
 * corner. The root stays off while the counters are made and handed to the MoneyTopCanvas
 * component, then is switched on, so the component wakes with both fields set.
 */
#include "scenes/ui/MoneyTopCanvasTemplate.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "scenes/ui/CounterTemplate.h"
#include "ui/framework/CurrencyCounter.h"
#include "ui/framework/MoneyTopCanvas.h"
#include "ui/framework/UIStyle.h"

namespace Brindo {
namespace {

using Platform::UI::RectTransform;
namespace Style = UI::Style;

constexpr glm::vec2 kMargin{40.0f, 70.0f};    // from the screen's top-right corner
constexpr float kCounterSpacing = 30.0f;
constexpr glm::vec2 kHiddenOffset{0.0f, 260.0f};  // up, out of the screen

// `right` is the distance from the screen's right edge to the counter's right edge. Anchors and
// pivot are moved to the corner first, because the position is measured between them.
UI::CurrencyCounter* Counter(RectTransform* parent, const CounterOptions& options, float right) {
    UI::CurrencyCounter* counter = BuildCurrencyCounter(parent, options, [](UI::CurrencyCounter& c) {
        c.m_hiddenOffset = kHiddenOffset;
    });
    RectTransform* rt = counter->m_rectTransformParent.get();
    rt->SetAnchors(glm::vec2(1.0f), glm::vec2(1.0f));
    rt->pivot(glm::vec2(1.0f));
    rt->anchoredPosition(glm::vec2(-right, -kMargin.y));
    return counter;
}

} // namespace

UI::MoneyTopCanvas* BuildMoneyTopCanvas(Platform::Transform* parent) {
    RectTransform* root = Style::Stretched("MoneyTopCanvas", parent);
    root->gameObject()->SetActive(false);  // awakes with its counters in place

    CounterOptions coins;
    coins.name = "CoinCounter";
    coins.icon = "coin";
    UI::CurrencyCounter* soft = Counter(root, coins, kMargin.x);

    CounterOptions gems;
    gems.name = "GemCounter";
    gems.icon = "gem";
    // The gem counter stands left of the coins by their width and a gap: a coin counter 300 wide
    // would put it at 40 + 300 + 30 = 370.
    UI::CurrencyCounter* hard = Counter(root, gems, kMargin.x + coins.size.x + kCounterSpacing);
    // Switched off on its own, so it stays off when the root is switched on below.
    hard->gameObject()->SetActive(false);

    auto* overlay = root->gameObject()->AddComponent<UI::MoneyTopCanvas>();
    overlay->m_softCounter = soft;
    overlay->m_hardCounter = hard;
    root->gameObject()->SetActive(true);
    return overlay;
}

} // namespace Brindo
