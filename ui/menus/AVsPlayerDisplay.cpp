/*
 * Fills and animates the two cards of a match between the player and a drawn opponent. FillCards
 * sets names, ranks and zero scores together; ShowScore and SweepStrip then work on one side at a
 * time, using the side number as the index into parallel arrays of texts, effects and tweens.
 * Running animations are kept in tween handles, so that a new one can stop the old one first and
 * OnDestroy can stop what still runs.
 */
#include "ui/menus/AVsPlayerDisplay.h"

#include <algorithm>

#include "app/ApplicationManager.h"
#include "data/GameDatas.h"
#include "platform/core/Random.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITweens.h"
#include "ui/menus/NicknameGenerator.h"

namespace Brindo::Scene::MainScene::UI {
namespace {

constexpr float kBouncePunch = 0.3f;
constexpr float kBounceDuration = 0.5f;
constexpr int kBounceVibrato = 3;
constexpr float kBounceElasticity = 0.3f;
constexpr float kStripDuration = 0.6f;
constexpr std::string_view kRankPrefix = "Rank ";

void Kill(Platform::Tween& tween) {
    tween.Pause();
    tween.Kill();
}

void SetText(const Platform::Ref<Platform::UI::Text>& ref, std::string value) {
    if (Platform::UI::Text* text = ref.get()) text->text(std::move(value));
}

// Capitals of the Latin letters only, whatever the player's culture.
std::string ToUpperInvariant(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return text;
}

} // namespace

std::string AVsPlayerDisplay::RankText(int64_t rank) { return std::string(kRankPrefix) + std::to_string(rank); }

// The sum is made in 64 bits so that it cannot overflow. With progression 0 and r = -2 it gives
// -2, which is raised to 1; with progression 10 the ranks run from 8 to 14, around the player's
// own 11.
int64_t AVsPlayerDisplay::OpponentRank(int32_t levelProgression, int r) {
    return std::max<int64_t>(1, int64_t(levelProgression) + r);
}

void AVsPlayerDisplay::OnDestroy() {
    for (auto* tweens : {&m_scoreBounceTweenerArray, &m_gradientFXArray})
        for (Platform::Tween& tween : *tweens) Kill(tween);
}

void AVsPlayerDisplay::FillCards(const std::string& playerName) {
    SetText(m_scoreTextArray[kPlayer], "0");
    SetText(m_scoreTextArray[kOpponent], "0");
    SetText(m_playerNameTextArray[kPlayer], playerName);
    SetText(m_playerNameTextArray[kOpponent], ToUpperInvariant(NicknameGenerator::GetRandomNickname()));
    const int32_t progression = ApplicationManager::isInitialized() ? ApplicationManager::datas().levelProgression() : 0;
    SetText(m_playerRankTextArray[kPlayer], RankText(int64_t(progression) + 1));
    // The upper bound is one past the highest r, as the integer range leaves its end out.
    const int r = Platform::Random::Range(-kOpponentRankBelow, kOpponentRankAbove + 1);
    SetText(m_playerRankTextArray[kOpponent], RankText(OpponentRank(progression, r)));
    m_scores = {0, 0};
}

// The side indexes the arrays unchecked, so callers must pass 0 or 1.
void AVsPlayerDisplay::ShowScore(int side, int32_t score) {
    const size_t i = size_t(side);
    m_scores[i] = score;
    Platform::UI::Text* text = m_scoreTextArray[i].get();
    if (text) text->text(std::to_string(score));
    Kill(m_scoreBounceTweenerArray[i]);
    if (text) {
        // A bounce cut short can leave the text at an odd size; without this reset the next punch
        // would start from there.
        text->transform()->localScale(glm::vec3(1.0f));
        m_scoreBounceTweenerArray[i] = Platform::TransformTweens::PunchScale(
            *text->transform(), glm::vec3(kBouncePunch), kBounceDuration, kBounceVibrato, kBounceElasticity);
    }
    if (Platform::ParticleSystem* burst = m_scoreBurstPSArray[i].get()) {
        burst->Pause();
        burst->Play();
    }
}

void AVsPlayerDisplay::SweepStrip(int side) {
    const size_t i = size_t(side);
    Kill(m_gradientFXArray[i]);
    Platform::UI::RectTransform* strip = m_gradientFXRctTfmArray[i].get();
    if (!strip) return;
    const glm::vec2 at = strip->anchoredPosition();
    strip->anchoredPosition(glm::vec2(m_gradientFXPosArray[i].x, at.y));
    m_gradientFXArray[i] = Platform::UI::UITweens::AnchorPosX(*strip, m_gradientFXPosArray[i].y, kStripDuration)
                               .SetEase(Platform::EaseType::Linear);
}

} // namespace Brindo::Scene::MainScene::UI
