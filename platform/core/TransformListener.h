#pragma once

namespace Platform {

class Transform;

// Hears of a transform's pose changes without looking at every transform. A transform has one
// listener slot, which its colliders keep (the first of them hears for all). Told once of a
// change, then not again until the transform is told Heard(); told too when the transform is
// destroyed while listened to.
class TransformListener {
public:
    virtual void TransformMoved(Transform& transform) = 0;
    virtual void TransformGone(Transform& transform) = 0;

protected:
    ~TransformListener() = default;
};

} // namespace Platform
