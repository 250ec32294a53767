#include "platform/render/RenderQuality.h"

#include <algorithm>

namespace Platform {

RenderQuality RenderQuality::Step(int step) {
    // Multisampling costs a software renderer most (4x doubles a frame), so it goes first;
    // a smaller picture, which shows, goes last.
    static constexpr RenderQuality kSteps[kLowest + 1] = {
        {4, 1.0f, 1.0f, true},    {1, 1.0f, 1.0f, true},    {1, 1.0f, 0.5f, true},
        {1, 0.75f, 0.5f, false},  {1, 0.5f, 0.25f, false},
    };
    return kSteps[std::clamp(step, kFull, kLowest)];
}

} // namespace Platform
