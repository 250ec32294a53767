/*
 * Turns blend progress into the incoming camera's weight and picks the blend for a pair of camera
 * names. Find only selects a definition; Evaluate is then asked for a weight as the blend
 * advances. The reference Find returns points into the given list or at the fallback, so it holds
 * no longer than they do.
 */
#include "platform/camera/CameraBlend.h"

#include <algorithm>

#include "platform/math/Ease.h"

namespace Platform {

float CameraBlendDefinition::Evaluate(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (style) {
    case CameraBlendStyle::Cut: return 1.0f;
    case CameraBlendStyle::EaseInOut: return t * t * (3.0f - 2.0f * t);
    // Cubic Hermite from 0 to 1 with end slopes 0 and 1 (EaseIn) or 1 and 0 (EaseOut).
    case CameraBlendStyle::EaseIn: return t * t * (2.0f - t);
    // At t = 0.5 this gives 0.625, where EaseIn gives 0.375.
    case CameraBlendStyle::EaseOut: return t * (1.0f + t - t * t);
    case CameraBlendStyle::HardIn: return Ease::Evaluate(EaseType::InCubic, t);
    case CameraBlendStyle::HardOut: return Ease::Evaluate(EaseType::OutCubic, t);
    case CameraBlendStyle::Linear: return t;
    case CameraBlendStyle::Custom: return curve.length() > 0 ? Ease::Evaluate(curve, t) : t;
    }
    return t;
}

const CameraBlendDefinition& CameraBlends::Find(const std::vector<CameraCustomBlend>& blends, std::string_view from,
                                                std::string_view to, const CameraBlendDefinition& fallback) {
    const CameraBlendDefinition *anyToMe = nullptr, *meToAny = nullptr, *anyToAny = nullptr;
    // An exact pair ends the search; wildcard matches are just remembered, first in the list
    // winning, because an exact pair may still follow.
    for (const CameraCustomBlend& b : blends) {
        const bool fromAny = b.from == AnyCamera, toAny = b.to == AnyCamera;
        if (!fromAny && !toAny && b.from == from && b.to == to) return b.blend;
        if (fromAny && !toAny && b.to == to && !anyToMe) anyToMe = &b.blend;
        if (!fromAny && toAny && b.from == from && !meToAny) meToAny = &b.blend;
        if (fromAny && toAny && !anyToAny) anyToAny = &b.blend;
    }
    if (anyToMe) return *anyToMe;
    if (meToAny) return *meToAny;
    if (anyToAny) return *anyToAny;
    return fallback;
}

} // namespace Platform
