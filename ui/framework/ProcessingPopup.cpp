/*
 * Shows a message and keeps an indicator turning while the popup is enabled. OnEnable starts the
 * endless spin and OnDisable kills it.
 */
#include "ui/framework/ProcessingPopup.h"

#include "platform/core/GameObject.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Text.h"

namespace Brindo::UI {
namespace {
constexpr float kTurnSeconds = 1.0f;  // one turn of the indicator
const std::string kNoMessage;
}

void ProcessingPopup::message(std::string value) {
    if (Platform::UI::Text* text = m_message.get()) text->text(std::move(value));
}

// Returns a reference, so a missing text answers with a constant that outlives the call.
const std::string& ProcessingPopup::message() const {
    const Platform::UI::Text* text = m_message.get();
    return text ? text->text() : kNoMessage;
}

void ProcessingPopup::OnEnable() {
    Platform::GameObject* indicator = m_processIndicator.get();
    if (!indicator) return;
    m_spin.Kill();
    // One relative turn of 360 degrees ends in the pose it began with, so restarting the loop
    // shows no jump; linear easing keeps the speed even across it.
    m_spin = Platform::TransformTweens::LocalRotate(*indicator->transform(), glm::vec3(0.0f, 0.0f, -360.0f),
                                                    kTurnSeconds, Platform::RotateMode::FastBeyond360)
                 .SetRelative()
                 .SetEase(Platform::EaseType::Linear)
                 .SetLoops(-1, Platform::LoopType::Restart)
                 .SetUpdate(true);
}

void ProcessingPopup::OnDisable() { m_spin.Kill(); }

} // namespace Brindo::UI
