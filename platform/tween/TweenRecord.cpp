/*
 * Returns tween records to a blank state for reuse and keeps exceptions from user callbacks out of
 * the frame.
 */
#include "platform/tween/TweenRecord.h"

#include <exception>
#include <string>

#include "platform/core/Log.h"

namespace Platform::detail {

// Leaves epoch and curve as they are: epoch counts on across reuses of the record, and curve
// matters only once ease is Custom. Clearing access, target and the callbacks also drops whatever
// the getter, setter and callback lambdas had captured.
void TweenRecord::Reset() {
    serial = 0;
    alive = false;
    kind = TweenKind::Value;
    parent = NoRecord;
    duration = speed = delay = 0.0f;
    loops = 1;
    loopType = LoopType::Restart;
    ease = Ease::Default;
    overshoot = Ease::DefaultOvershoot;
    period = 0.0f;
    speedBased = unscaled = relative = hasTarget = false;
    target.reset();
    targetKey = nullptr;
    playing = true;
    started = delayDone = reachedEnd = false;
    delayElapsed = 0.0f;
    loop = 0;
    frac = 0.0f;
    childTime = -1.0f;
    access = std::monostate{};
    start = end = change = glm::vec4(0.0f);
    vibrato = 10;
    segments = 2;
    elasticity = 1.0f;
    items.clear();
    lastInsert = 0.0f;
    timeline = -1.0f;
    onStart = nullptr;
    onUpdate = nullptr;
    onComplete = nullptr;
    onKill = nullptr;
}

void Invoke(const std::function<void()>& callback) {
    if (!callback) return;
    try {
        callback();
    } catch (const std::exception& e) {
        Log::Error(std::string("tween callback: ") + e.what());
    }
}

} // namespace Platform::detail
