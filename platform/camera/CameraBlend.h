#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/AnimationCurve.h"

namespace Platform {

// The shape of a blend between two virtual cameras.
enum class CameraBlendStyle : uint8_t {
    Cut,       // no blend
    EaseInOut, // slow start and end
    EaseIn,    // slow start, full speed at the end
    EaseOut,   // full speed at the start, slow end
    HardIn,    // slow start, sharp end
    HardOut,   // sharp start, slow end
    Linear,
    Custom, // `curve`, read over [0, 1]
};

struct CameraBlendDefinition {
    CameraBlendStyle style = CameraBlendStyle::EaseInOut;
    float time = 2.0f; // seconds
    AnimationCurve curve;

    CameraBlendDefinition() = default;
    CameraBlendDefinition(CameraBlendStyle s, float seconds) : style(s), time(seconds) {}

    // A cut, or a blend with no length.
    bool isCut() const { return style == CameraBlendStyle::Cut || !(time > 0.0f); }
    // Blend weight of the incoming camera at progress t in [0, 1].
    float Evaluate(float t) const;
};

// A blend for one pair of cameras, by their objects' names; either name may be
// CameraBlends::AnyCamera.
struct CameraCustomBlend {
    std::string from;
    std::string to;
    CameraBlendDefinition blend;
};

class CameraBlends {
public:
    static constexpr std::string_view AnyCamera = "**ANY CAMERA**";

    // The blend from `from` to `to` ("" when nothing was live): an exact pair first, then any
    // camera to `to`, then `from` to any camera, then any to any, else `fallback`.
    static const CameraBlendDefinition& Find(const std::vector<CameraCustomBlend>& blends, std::string_view from,
                                             std::string_view to, const CameraBlendDefinition& fallback);
};

} // namespace Platform
