/*
 * Holds one current word and keeps it placed in the camera's view. A crash event or a caller
 * reaches AddFeedback, which sends the old word off to shrink, builds a new one from the template
 * and puts it in place. Update lets go of the word once its time is up, and LateUpdate places it
 * again as the field of view or the screen changes.
 */
#include "gameplay/FeedbackManager.h"

#include <algorithm>
#include <cmath>

#include "gameplay/Feedback.h"
#include "gameplay/rider/PlayerController.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "platform/text/TextLabel3D.h"
#include "platform/ui/Canvas.h"

namespace Brindo {

std::string FeedbackManager::GetRandomText() {
    // The index must land in 0 to 2 for the three texts, so this relies on Range leaving out its
    // upper bound.
    return m_feedbackTexts[size_t(Platform::Random::Range(0, int(m_feedbackTexts.size())))];
}

void FeedbackManager::AddRandomFeedback() {
    const Platform::Color color =
        m_colors.empty() ? Platform::Color::white : m_colors[size_t(Platform::Random::Range(0, int(m_colors.size())))];
    AddFeedback(GetRandomText() + "!", color, 1.0f);
}

void FeedbackManager::AddFeedback(const std::string& text, const Platform::Color& color, float duration) {
    if (Feedback* current = m_feedback.get()) current->ReduceAndDestroy();
    // Let go of the old word before making the new one: it finishes shrinking by itself, and if
    // the template can't be made no word is held.
    m_feedback.reset();

    Platform::GameObject* go = Platform::Templates::Instantiate(m_feedbackprefab, transform());
    if (!go) return;
    // Upright in the manager's frame (it rides with the camera), so the word faces the player.
    go->transform()->localRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    go->transform()->position(m_pos ? m_pos->position() : transform()->position());
    Feedback* feedback = go->GetComponent<Feedback>();
    if (!feedback) return;
    feedback->Init(text, color, duration);
    if (Platform::TextLabel3D* label = feedback->m_text.get())
        label->maxViewShare({kWordViewWidth, kWordViewHeight});
    m_feedback = Platform::Ref<Feedback>(feedback);
    PlaceWord();
}

void FeedbackManager::PlaceWord() {
    Platform::Transform* pos = m_pos.get();
    const Platform::Camera* camera = GetComponentInParent<Platform::Camera>();
    if (!pos || !camera) return;
    glm::vec3 local = pos->localPosition();
    // Half the picture's height at depth z is z * tan(fov / 2). With a 60 degree view and z = 10
    // that is about 5.77, so a share of 0.89 gives y of about 5.14.
    local.y = local.z * std::tan(glm::radians(camera->fieldOfView()) * 0.5f) * WordHeight();
    pos->localPosition(local);
    if (Feedback* current = m_feedback.get()) current->transform()->position(pos->position());
}

float FeedbackManager::WordHeight() const {
    const Platform::UI::Canvas* canvas = m_screenCanvas.get();
    const float covered = canvas ? m_coveredDepth * canvas->scaleFactor() / float(Platform::Screen::height()) : 0.0f;
    const float top = 1.0f - covered - kWordMargin; // of the screen's height, from the bottom
    // The word's middle, turned from a 0 to 1 share of the screen into -1 to 1 around its centre.
    // With nothing covered, top is 0.985 and the result 0.89; with 0.2 covered it is 0.49.
    return std::max(2.0f * (top - 0.5f * kWordViewHeight) - 1.0f, kWordLowest);
}

void FeedbackManager::LateUpdate() { PlaceWord(); }

void FeedbackManager::Awake() {
    Singleton::Awake();
    // A duplicate manager must not subscribe, or one crash would show two words.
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
