#include "gameplay/FeedbackManager.h"

#include "gameplay/Feedback.h"
#include "gameplay/rider/PlayerController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Templates.h"

namespace Brindo {

std::string FeedbackManager::GetRandomText() {
    return m_feedbackTexts[size_t(Platform::Random::Range(0, int(m_feedbackTexts.size())))];
}

void FeedbackManager::AddRandomFeedback() {
    const Platform::Color color =
        m_colors.empty() ? Platform::Color::white : m_colors[size_t(Platform::Random::Range(0, int(m_colors.size())))];
    AddFeedback(GetRandomText() + "!", color, 1.0f);
}

void FeedbackManager::AddFeedback(const std::string& text, const Platform::Color& color, float duration) {
    if (Feedback* current = m_feedback.get()) current->ReduceAndDestroy();
    m_feedback.reset();

    Platform::GameObject* go = Platform::Templates::Instantiate(m_feedbackprefab, transform());
    if (!go) return;
    // Upright in the manager's frame (it rides with the camera), so the word faces the player.
    go->transform()->localRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    go->transform()->position(m_pos ? m_pos->position() : transform()->position());
    Feedback* feedback = go->GetComponent<Feedback>();
    if (!feedback) return;
    feedback->Init(text, color, duration);
    m_feedback = Platform::Ref<Feedback>(feedback);
}

void FeedbackManager::Awake() {
    Singleton::Awake();
    if (!isSingleInstance()) return;
    m_crash = PlayerController::onPlayerCrashed.Subscribe([this] { AddFeedback(kCrashedText, kCrashedColor, kCrashedSeconds); });
}

void FeedbackManager::OnDestroy() {
    m_crash.Cancel();
    Singleton::OnDestroy();
}

void FeedbackManager::Update() {
    Feedback* current = m_feedback.get();
    if (current && current->finished()) {
        current->ReduceAndDestroy();
        m_feedback.reset();
    }
}

} // namespace Brindo
