/*
 * Keeps the tree of transforms and their poses. The local position, rotation and scale are what is
 * stored; the world matrix, rotation and scale are caches. Local setters end in MarkDirty, which
 * marks the subtree stale, and a world getter calls UpdateWorld when it finds its cache stale.
 * World setters convert into the parent's space and go through the local setters. SetParent keeps
 * the child lists and the engine's root list in step with m_parent.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace Platform {

Transform::Transform() = default;
Transform::~Transform() {
    if (m_listener) m_listener->TransformGone(*this);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->m_parent) t = t->m_parent;
    return t;
}

// A transform counts as a child of itself, which is how SetParent also refuses to make one its own
// parent.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->m_parent)
        if (t == other) return true;
    return false;
}

// Leaves the transform in neither a child list nor the root list, so SetParent must add it to one
// straight after.
void Transform::DetachFromParent() {
    if (m_parent) {
        auto& siblings = m_parent->m_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        m_parent = nullptr;
    } else if (gameObject()) {
        Engine::Current().RemoveRoot(gameObject());
    }
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == m_parent) return;
    GameObject::NoteStructureChange();
    if (newParent && newParent->IsChildOf(this)) {
        Log::Error("Can't make " + gameObject()->name() + " a child of its own descendant");
        return;
    }
    // Read before detaching, while the old parent chain still defines the world pose.
    const glm::vec3 worldPosition = position();
    const glm::quat worldRotation = rotation();
    const glm::vec3 worldScale = lossyScale();

    DetachFromParent();
    m_parent = newParent;
    if (newParent)
        newParent->m_children.push_back(this);
    else
        Engine::Current().AddRoot(gameObject());

    if (worldPositionStays) {
        if (newParent) {
            m_localPosition = newParent->InverseTransformPoint(worldPosition);
            m_localRotation = glm::normalize(glm::inverse(newParent->rotation()) * worldRotation);
            const glm::vec3 ps = newParent->lossyScale();
            // A world scale of 6 under a parent scale of 2 becomes 3 locally. An axis the parent
            // flattens to 0 can't be recovered and gets 0.
            m_localScale = glm::vec3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                                     ps.z != 0 ? worldScale.z / ps.z : 0);
        } else {
            m_localPosition = worldPosition;
            m_localRotation = worldRotation;
            m_localScale = worldScale;
        }
    }
    // Comes after linking, so the new ancestors are the ones whose descendantsVersion rises.
    MarkDirty();
    OnParentChanged();
    gameObject()->RefreshActive();
}

// Takes one name per step among direct children: "Arm/Hand" looks for "Arm", then for "Hand" below
// it. The first match in sibling order is followed without backtracking, so a second "Arm" is not
// searched. An empty path gives this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->m_children)
            if (child->gameObject()->name() == part) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
    if (!m_parent) {
        const auto& roots = Engine::Current().roots();
        return int(std::find(roots.begin(), roots.end(), gameObject()) - roots.begin());
    }
    const auto& s = m_parent->m_children;
    return int(std::find(s.begin(), s.end(), this) - s.begin());
}

// Does nothing for a root. The clamp uses the size after removal: with three children, index 3
// becomes 2, the last place. The pose is unchanged, so only the hook is called and the version
// stays.
void Transform::SetSiblingIndex(int index) {
    if (!m_parent) return;
    auto& s = m_parent->m_children;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    index = std::clamp(index, 0, int(s.size()));
    s.insert(s.begin() + index, this);
    GameObject::NoteStructureChange();
    OnTransformChanged();
}

// Ancestors are counted here, outside the recursion, so each change raises them once however many
// descendants it reaches.
void Transform::MarkDirty() {
    for (Transform* p = m_parent; p; p = p->m_parent) ++p->m_descendantsVersion;
    MarkDirtyBelow();
}

void Transform::MarkDirtyBelow() {
    ++m_version;
    // Told once, then not again until Heard() or a new listener clears the flag, however many
    // changes come between.
    if (m_listener && !m_told) {
        m_told = true;
        m_listener->TransformMoved(*this);
    }
    OnTransformChanged();
    // Holds because UpdateWorld brings the parents up to date first, so a clean transform never
    // sits below a dirty one. Moving a parent several times without a world read between raises a
    // child's version at most once.
    if (m_worldDirty) return; // descendants of a dirty transform are dirty already
    m_worldDirty = true;
    for (Transform* child : m_children) child->MarkDirtyBelow();
}

void Transform::localPosition(const glm::vec3& value) {
    m_localPosition = value;
    MarkDirty();
}
void Transform::localRotation(const glm::quat& value) {
    m_localRotation = glm::normalize(value);
    MarkDirty();
}
glm::vec3 Transform::localEulerAngles() const { return ToEuler(m_localRotation); }
void Transform::localEulerAngles(const glm::vec3& degrees) { localRotation(FromEuler(degrees)); }
void Transform::localScale(const glm::vec3& value) {
    m_localScale = value;
    MarkDirty();
}

// Applies scale, then rotation, then translation. The parent's getters refresh the parent when
// needed, so one read updates the stale chain up to the root. The lossy scale is a plain product
// per axis and leaves out the skew that rotation under uneven scale brings.
void Transform::UpdateWorld() const {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), m_localPosition) * glm::mat4_cast(m_localRotation);
    local = glm::scale(local, m_localScale);
    if (m_parent) {
        m_localToWorld = m_parent->localToWorldMatrix() * local;
        m_worldRotation = m_parent->rotation() * m_localRotation;
        m_lossyScale = m_parent->lossyScale() * m_localScale;
    } else {
        m_localToWorld = local;
        m_worldRotation = m_localRotation;
        m_lossyScale = m_localScale;
    }
    m_worldDirty = false;
}

const glm::mat4& Transform::localToWorldMatrix() const {
    if (m_worldDirty) UpdateWorld();
    return m_localToWorld;
}

// Inverted anew at each call; unlike the forward matrix it is not cached.
glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::position() const { return glm::vec3(localToWorldMatrix()[3]); }
void Transform::position(const glm::vec3& value) {
    localPosition(m_parent ? m_parent->InverseTransformPoint(value) : value);
}
glm::quat Transform::rotation() const {
    if (m_worldDirty) UpdateWorld();
    return m_worldRotation;
}
void Transform::rotation(const glm::quat& value) {
    // World rotation is parent times local, so the parent's inverse goes on the left.
    localRotation(m_parent ? glm::inverse(m_parent->rotation()) * value : value);
}
glm::vec3 Transform::eulerAngles() const { return ToEuler(rotation()); }
void Transform::eulerAngles(const glm::vec3& degrees) { rotation(FromEuler(degrees)); }
glm::vec3 Transform::lossyScale() const {
    if (m_worldDirty) UpdateWorld();
    return m_lossyScale;
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& r) {
    rotation(r);
    position(p);
}
void Transform::SetLocalPositionAndRotation(const glm::vec3& p, const glm::quat& r) {
    // Writes both fields directly so that the change is marked once, not twice.
    m_localPosition = p;
    m_localRotation = glm::normalize(r);
    MarkDirty();
}

// These axes come from the rotation alone, so scale doesn't change their length.
glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }
void Transform::forward(const glm::vec3& direction) { rotation(LookRotation(direction)); }

// With w = 1 the translation applies. TransformVector uses w = 0, which drops it but keeps scale,
// and TransformDirection only rotates.
glm::vec3 Transform::TransformPoint(const glm::vec3& p) const { return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1)); }
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1));
}
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const { return rotation() * d; }
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(rotation()) * d; }
glm::vec3 Transform::TransformVector(const glm::vec3& v) const { return glm::vec3(localToWorldMatrix() * glm::vec4(v, 0)); }

void Transform::Rotate(const glm::vec3& eulerDegrees, bool worldSpace) {
    const glm::quat turn = FromEuler(eulerDegrees);
    // The right factor of a quaternion product acts first: a world turn goes on the left, a local
    // one on the right.
    if (worldSpace)
        rotation(turn * rotation());
    else
        localRotation(m_localRotation * turn);
}

void Transform::Translate(const glm::vec3& offset, bool worldSpace) {
    // A local offset is rotated but not scaled, so its length stays in world units.
    position(position() + (worldSpace ? offset : TransformDirection(offset)));
}

void Transform::LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp) {
    const glm::vec3 d = worldPoint - position();
    // A target within a millionth of a unit gives no usable direction, so the rotation is kept.
    if (glm::dot(d, d) < 1e-12f) return;
    rotation(LookRotation(d, worldUp));
}

glm::quat Transform::FromEuler(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::vec3 Transform::ToEuler(const glm::quat& q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q)); // m[column][row]
    // Rounding can push the sine slightly past 1, where asin would return NaN.
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx), y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With x at ±90 degrees, y and z turn about the same axis and can't be told apart, so the
        // whole turn goes into y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    glm::vec3 d = glm::degrees(glm::vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        d[i] = std::fmod(d[i], 360.0f);
        // Brings angles into [0, 360): -30 reads as 330. The next line turns a tiny negative
        // rounding error, which would read as almost 360, into 0.
        if (d[i] < 0) d[i] += 360.0f;
        if (d[i] >= 359.9995f) d[i] = 0.0f;
    }
    return d;
}

glm::quat Transform::LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    if (glm::dot(forward, forward) < 1e-12f) return glm::quat(1, 0, 0, 0);
    const glm::vec3 z = glm::normalize(forward);
    glm::vec3 x = glm::cross(up, z);
    // When `up` is parallel to the direction the cross product vanishes, so another axis stands
    // in. For forward (0, 1, 0) that is +x, giving x = (0, 0, 1) and y = (1, 0, 0).
    if (glm::dot(x, x) < 1e-12f) x = glm::cross(std::abs(z.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0), z);
    x = glm::normalize(x);
    const glm::vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

} // namespace Platform
