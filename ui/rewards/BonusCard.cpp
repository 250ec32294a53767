/*
 * Runs one bonus card from face down to face up, leaving decisions to listeners of the shared
 * events. A click only announces the card; the listener then calls a flip or zoom method, which
 * prepares the face and triggers the animator. The clip's events report back, and they are what
 * hides the back and marks the card face up. OnEnable resets all this, so the same card can be
 * dealt again.
 */
#include "ui/rewards/BonusCard.h"

#include <string>

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITweens.h"
#include "ui/framework/PushButton.h"
#include "ui/framework/UISounds.h"

namespace Brindo::Scene::MainScene::UI {

void BonusCard::Awake() {
    // The authored place is where the free button's slide ends. It has to be read before OnEnable
    // moves the button.
    if (Platform::UI::RectTransform* rv = m_AnotherCardFreeRVBtnRect.get()) m_RVBtnPos = rv->anchoredPosition();
    if (Brindo::UI::PushButton* b = m_AnotherCardFreeRVBtn.get()) m_freeClick = b->onClick.Subscribe([this] { OnClickGetFreeRV(); });
    if (Brindo::UI::PushButton* b = m_mainCardPushBtn.get()) m_mainClick = b->onClick.Subscribe([this] { OnClickToReveal(); });
}

void BonusCard::OnDestroy() {
    m_mainClick.Cancel();
    m_freeClick.Cancel();
    m_rvBtnTween.Kill();
}

void BonusCard::OnEnable() {
    isClaimed = false;
    m_faceUp = false;
    // The body may still be under the zoom's parent from the last round.
    ReturnHome();
    if (Brindo::UI::PushButton* main = m_mainCardPushBtn.get()) main->gameObject()->SetActive(true);
    for (const auto& face : m_frontFaceGOArray)
        if (Platform::GameObject* go = face.get()) go->SetActive(false);
    if (Platform::GameObject* back = m_backGO.get()) back->SetActive(true);
    m_rvBtnTween.Kill();
    if (Platform::UI::RectTransform* rv = m_AnotherCardFreeRVBtnRect.get()) {
        // Waits 100 units above its place. Authored at y = -300, it starts at -200, and ShowRVBtn
        // slides it down to -300 in 0.4 s.
        rv->anchoredPosition(m_RVBtnPos + glm::vec2(0.0f, kRVBtnRaise));
        rv->gameObject()->SetActive(false);
    }
}

void BonusCard::ReturnHome() {
    Platform::UI::RectTransform* body = m_cardTfm.get();
    if (!body) return;
    Platform::UI::RectTransform* home = m_cardParentRect.get();
    // Passing false keeps the local values instead of the place on screen; position and scale are
    // then set to rest below.
    if (home && body->parent() != home) body->SetParent(home, false);
    body->anchoredPosition(glm::vec2(0.0f));
    body->localScale(glm::vec3(1.0f));
}

void BonusCard::SetLoopBounce(bool value) {
    if (Platform::Animator* animator = m_cardAnimator.get()) animator->SetBool(kLoopBounce, value);
}

void BonusCard::OnClickToReveal() {
    // A claimed card no longer announces itself.
    if (!isClaimed) onClickAndRevealAction.Raise(m_btnIndex);
}

void BonusCard::QuickBounce() {
    if (Platform::Animator* animator = m_cardAnimator.get()) animator->SetTrigger(kBounce);
}

void BonusCard::SetItemIcon(const Platform::Sprite* sprite) {
    if (Platform::UI::Image* image = m_itemImg.get()) image->sprite(sprite);
}

// Prepares the front while the back still covers it, so rewardType and gemValue must be set before
// any flip.
void BonusCard::ShowFace() {
    SetLoopBounce(false);
    for (const auto& label : m_gemValueTxtArray)
        if (Platform::UI::Text* text = label.get()) text->text("+" + std::to_string(gemValue));
    // The reward's number is the face's index: SMALL_SOFT is 1, so face 1 is shown and 0 and 2 are
    // hidden.
    for (size_t i = 0; i < m_frontFaceGOArray.size(); ++i)
        if (Platform::GameObject* face = m_frontFaceGOArray[i].get()) face->SetActive(int(i) == int(rewardType));
}

void BonusCard::SimpleFlipCard() {
    ShowFace();
    if (Platform::Animator* animator = m_cardAnimator.get()) animator->SetTrigger(kFlip);
    Brindo::UI::UISounds::Play(Brindo::UI::UISounds::Sound::Flip);
}

// Triggers just the zoom, not the flip as well. The back goes at the latest when the zoom ends.
void BonusCard::FlipAndGetCard() {
    ShowFace();
    ZoomAlreadyFlippedCard();
}

void BonusCard::ZoomAlreadyFlippedCard() {
    if (Platform::Animator* animator = m_cardAnimator.get()) animator->SetTrigger(kZoom);
    Brindo::UI::UISounds::Play(Brindo::UI::UISounds::Sound::Flip);
}

void BonusCard::OnFlipHalfAE() {
    m_faceUp = true;
    if (Platform::GameObject* back = m_backGO.get()) back->SetActive(false);
}

void BonusCard::OnZoomFinishedAE() {
    // Repeats the half-turn step, so the card ends face up even if no half-turn event came. Doing
    // it twice changes nothing.
    OnFlipHalfAE();
    if (Brindo::UI::PushButton* rv = m_AnotherCardFreeRVBtn.get()) rv->gameObject()->SetActive(false);
    onCardZoomFinishedAction.Raise();
    QuickBounce();
}

void BonusCard::ShowRVBtn() {
    // The card's own button goes, so a click can no longer pick the card, only ask for the free
    // reveal.
    if (Brindo::UI::PushButton* main = m_mainCardPushBtn.get()) main->gameObject()->SetActive(false);
    Platform::UI::RectTransform* rv = m_AnotherCardFreeRVBtnRect.get();
    if (!rv) return;
    rv->gameObject()->SetActive(true);
    // Stops a slide still running, so that two don't move the button at once.
    m_rvBtnTween.Kill();
    m_rvBtnTween = Platform::UI::UITweens::AnchorPos(*rv, m_RVBtnPos, kRVBtnSlide).SetEase(Platform::EaseType::OutQuad);
}

void BonusCard::OnClickGetFreeRV() {
    // Sends the card itself, not its index, so the listener can turn this very card.
    if (!isClaimed) onTryGetFreeRVAction.Raise(this);
}

} // namespace Brindo::Scene::MainScene::UI
