#pragma once
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/core/TransformListener.h"

namespace Platform {

// Position, rotation and scale of an object relative to its parent.
// World: +x right, +y up, +z forward. Euler angles in degrees, applied z, then x, then y.
class Transform : public Component {
public:
    Transform();
    ~Transform() override;

    Transform* parent() const { return m_parent; }
    // Moves this transform under `parent` (nullptr: to the scene's root), keeping its world
    // pose when `worldPositionStays`. Activation follows the new parent.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    void parent(Transform* value) { SetParent(value, true); }
    Transform* root();
    bool IsChildOf(const Transform* other) const;

    int childCount() const { return int(m_children.size()); }
    // Room for `count` children, so those moved here during play allocate nothing.
    void ReserveChildren(size_t count) { m_children.reserve(count); }
    Transform* GetChild(int index) const { return m_children.at(size_t(index)); }
    const std::vector<Transform*>& children() const { return m_children; }
    // A descendant by path of names ("Arm/Hand"); nullptr when absent.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(int(m_parent ? m_parent->m_children.size() : 0)); }

    const glm::vec3& localPosition() const { return m_localPosition; }
    void localPosition(const glm::vec3& value);
    const glm::quat& localRotation() const { return m_localRotation; }
    void localRotation(const glm::quat& value);
    glm::vec3 localEulerAngles() const;
    void localEulerAngles(const glm::vec3& degrees);
    const glm::vec3& localScale() const { return m_localScale; }
    void localScale(const glm::vec3& value);

    glm::vec3 position() const;
    void position(const glm::vec3& value);
    glm::quat rotation() const;
    void rotation(const glm::quat& value);
    glm::vec3 eulerAngles() const;
    void eulerAngles(const glm::vec3& degrees);
    glm::vec3 lossyScale() const;
    void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);
    void SetLocalPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);

    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;
    void forward(const glm::vec3& direction);

    const glm::mat4& localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& point) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& point) const;
    glm::vec3 TransformDirection(const glm::vec3& direction) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& direction) const;
    glm::vec3 TransformVector(const glm::vec3& vector) const;

    // Turns by Euler angles, about the local axes by default or the world axes.
    void Rotate(const glm::vec3& eulerDegrees, bool worldSpace = false);
    void Translate(const glm::vec3& offset, bool worldSpace = false);
    void LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

    // Increases whenever the world pose of this transform may have changed.
    uint32_t version() const { return m_version; }
    // Increases whenever the pose of a transform below this one changed.
    uint32_t descendantsVersion() const { return m_descendantsVersion; }

    // The one listener told when the version increases (nullptr: none).
    TransformListener* listener() const { return m_listener; }
    void listener(TransformListener* value) {
        m_listener = value;
        m_told = false;
    }
    // The listener has taken in the last change: the next one is told again.
    void Heard() { m_told = false; }

    // Quaternion from Euler angles in degrees (z, then x, then y) and back.
    static glm::quat FromEuler(const glm::vec3& degrees);
    static glm::vec3 ToEuler(const glm::quat& rotation);
    // Rotation that turns +z to `forward` with +y as close to `up` as possible.
    static glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0, 1, 0));

protected:
    bool CanDisable() const override { return false; }
    // Called when the local or world pose changed (the UI layout listens).
    virtual void OnTransformChanged() {}
    // Called on a transform when its parent changes.
    virtual void OnParentChanged() {}
    // Called on an object's transform when a component joined the object, before its hooks.
    virtual void OnComponentAdded() {}

private:
    friend class GameObject;
    friend class Engine;
    void MarkDirty();
    void MarkDirtyBelow();
    void DetachFromParent();

    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    glm::vec3 m_localPosition{0.0f};
    glm::quat m_localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_localScale{1.0f};
    // The world pose, made again when read after a change here or above.
    void UpdateWorld() const;
    mutable glm::mat4 m_localToWorld{1.0f};
    mutable glm::quat m_worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 m_lossyScale{1.0f};
    mutable bool m_worldDirty = true;
    uint32_t m_version = 0;
    uint32_t m_descendantsVersion = 0;
    TransformListener* m_listener = nullptr;
    bool m_told = false;
};

} // namespace Platform
