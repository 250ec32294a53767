#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "app/Singleton.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/math/Color.h"

namespace Platform {
class Transform;
namespace UI {
class Canvas;
}
} // namespace Platform

namespace Brindo {

class Feedback;

// Shows one word at a time in front of the camera: a praise word ("Excellent!", "Amazing!",
// "Great!") when the rider plays an air trick, "Crashed!" the moment it crashes, or another
// short word; a new one replaces the word on screen at once.
class FeedbackManager : public Singleton<FeedbackManager> {
public:
    static inline const std::array<std::string, 3> m_feedbackTexts{"Excellent", "Amazing", "Great"};
    // The template of a praise word.
    static constexpr std::string_view kFeedbackTemplate = "Feedback";
    static inline const std::string kCrashedText = "Crashed!";
    static constexpr Platform::Color kCrashedColor{0.95f, 0.2f, 0.25f};
    static constexpr float kCrashedSeconds = 2.0f;
    // The most of the picture's width and height a word takes.
    static constexpr float kWordViewWidth = 0.52f;
    static constexpr float kWordViewHeight = 0.08f;
    // A word stands just under what covers the top of the screen (`m_screenCanvas`'s rows
    // reaching `m_coveredDepth` reference units down), this share of the screen's height
    // below it, but never lower than this share of the half-height under the middle: above
    // the rider, whatever the screen's shape and the shot's field of view.
    static constexpr float kWordMargin = 0.015f;
    static constexpr float kWordLowest = -0.1f;

    // Authored.
    Platform::Ref<Platform::Transform> m_pos;
    Platform::Ref<Platform::UI::Canvas> m_screenCanvas;
    float m_coveredDepth = 0.0f;
    std::string m_feedbackprefab{kFeedbackTemplate};
    std::vector<Platform::Color> m_colors;

    void AddRandomFeedback();
    // Shows `text` in `color` for `duration` seconds, in place of the word on screen.
    void AddFeedback(const std::string& text, const Platform::Color& color, float duration);
    static std::string GetRandomText();

    Feedback* feedback() const { return m_feedback.get(); }

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void PlaceWord();
    // Where a word's middle stands, as a share of the half-height above the picture's middle.
    float WordHeight() const;

    Platform::Ref<Feedback> m_feedback;
    Platform::Subscription m_crash;
};

} // namespace Brindo
