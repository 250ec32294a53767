#pragma once
#include <array>
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/tween/Tween.h"

namespace Platform {
class ParticleSystem;
}
namespace Platform::UI {
class RectTransform;
class Text;
}

namespace Brindo::Scene::MainScene::UI {

// What the two looks of the player against one opponent share: per side (0 the player, 1
// the opponent) a card with a name, a rank and a score that bounces, bursts and sweeps a
// highlight across the card when it changes. The opponent is drawn anew for each level: a
// nickname, and a rank near the player's own.
class AVsPlayerDisplay : public Platform::Behaviour {
public:
    static constexpr int kPlayer = 0;
    static constexpr int kOpponent = 1;
    static constexpr int kOpponentRankBelow = 2;  // r of the opponent's rank is drawn from -2 to 4
    static constexpr int kOpponentRankAbove = 4;

    // ---- authored, per side ----
    std::array<Platform::Ref<Platform::UI::Text>, 2> m_playerNameTextArray;
    std::array<Platform::Ref<Platform::UI::Text>, 2> m_playerRankTextArray;
    std::array<Platform::Ref<Platform::UI::Text>, 2> m_scoreTextArray;
    std::array<Platform::Ref<Platform::ParticleSystem>, 2> m_scoreBurstPSArray;
    std::array<Platform::Ref<Platform::UI::RectTransform>, 2> m_gradientFXRctTfmArray;
    std::array<glm::vec2, 2> m_gradientFXPosArray{};  // x: where a strip starts its sweep, y: where it ends

    int32_t score(int side) const { return ValidSide(side) ? m_scores[size_t(side)] : 0; }

    // "Rank " and the rank.
    static std::string RankText(int64_t rank);
    // levelProgression + r, at least 1.
    static int64_t OpponentRank(int32_t levelProgression, int r);

    void OnDestroy() override;

protected:
    static bool ValidSide(int side) { return side == kPlayer || side == kOpponent; }
    // Scores 0 on both cards, the names (the opponent's drawn, in capitals) and the ranks.
    void FillCards(const std::string& playerName);
    // Stores and shows a side's score with its bounce and burst.
    void ShowScore(int side, int32_t score);
    // Sweeps the side's highlight strip across its card.
    void SweepStrip(int side);

    std::array<int32_t, 2> m_scores{};
    std::array<Platform::Tween, 2> m_scoreBounceTweenerArray;
    std::array<Platform::Tween, 2> m_gradientFXArray;
};

} // namespace Brindo::Scene::MainScene::UI
