#pragma once

namespace Platform {

class Transform;

// Hears of a transform's pose changes without looking at every transform (the physics world
// for its colliders' transforms). Told once of a change, then not again until the transform
// is told Heard(); told too when the transform is destroyed while listened to.
class TransformListener {
public:
    virtual void TransformMoved(Transform& transform) = 0;
    virtual void TransformGone(Transform& transform) = 0;

protected:
    ~TransformListener() = default;
};

} // namespace Platform
