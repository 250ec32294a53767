#pragma once
#include <optional>
#include <string_view>

namespace Platform {

class AnimationCurve;

enum class EaseType {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    Custom,  // an AnimationCurve; see Ease::Evaluate(const AnimationCurve&, float)
};

// Easing functions: progress t in [0, 1] to eased progress (0 at 0, 1 at 1; back and
// elastic leave [0, 1] in between).
class Ease {
public:
    static constexpr EaseType Default = EaseType::OutQuad;
    static constexpr float DefaultOvershoot = 1.70158f;

    // `overshootOrAmplitude`: how far back eases overshoot (1.70158 is about 10 %), or the
    // amplitude of elastic eases (below 1 counts as 1). `period`: the elastic oscillation
    // period as a fraction of the duration; 0 picks 0.3 (0.45 for InOutElastic).
    // Custom without a curve, and values outside the enumeration, read as Linear.
    static float Evaluate(EaseType type, float t, float overshootOrAmplitude = DefaultOvershoot, float period = 0.0f);
    // A curve as an ease: read from time 0 to the time of its last key.
    static float Evaluate(const AnimationCurve& curve, float t);

    static std::string_view Name(EaseType type);
    // The enumerator's name as written above ("OutQuad"); nullopt when unknown.
    static std::optional<EaseType> FromName(std::string_view name);
};

} // namespace Platform
