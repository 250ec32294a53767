/*
 * Fades a label while its rectangle on the screen overlaps that of a sign farther from the camera.
 * Start stores the label's own alphas and gathers the signs; LateUpdate then asks Covers for a yes
 * or no and eases m_shown toward 0 or 1. Covers compares viewport rectangles, so overlap is judged
 * as the player sees it, whatever the depths.
 */
#include "gameplay/rider/LabelGivesWay.h"

#include <algorithm>
#include <cmath>

#include "gameplay/Level.h"
#include "gameplay/track/Portal.h"
#include "gameplay/track/SplineChanger.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/text/TextLabel3D.h"

namespace Brindo {
namespace {

// The rectangle of the picture (viewport units: min x, min y, max x, max y) around `corners`;
// empty when any lies behind the camera.
glm::vec4 Seen(const Platform::Camera& camera, const glm::vec3 (&corners)[4]) {
    // Starts inside out, so the first corner sets all four sides.
    glm::vec4 rect(1e9f, 1e9f, -1e9f, -1e9f);
    for (const glm::vec3& corner : corners) {
        const glm::vec3 seen = camera.WorldToViewportPoint(corner);
        // A corner behind the camera has no usable projection; the result has min x above max x,
        // which is how Covers recognises an empty rectangle.
        if (seen.z <= 0.0f) return glm::vec4(1.0f, 1.0f, 0.0f, 0.0f);
        rect = glm::vec4(std::min(rect.x, seen.x), std::min(rect.y, seen.y), std::max(rect.z, seen.x), std::max(rect.w, seen.y));
    }
    return rect;
}

// The label's drawn rectangle in its own units (shrunk to its widest, about its anchor).
glm::vec4 DrawnBounds(const Platform::TextLabel3D& label) {
    glm::vec4 b = label.localBounds();
    // A label 8 wide with a limit of 4 has its bounds halved, in height as well as width.
    if (label.maxWidth() > 0.0f && label.width() > label.maxWidth()) b *= label.maxWidth() / label.width();
    return b;
}

} // namespace

void LabelGivesWay::Start() {
    if (const Platform::TextLabel3D* own = label.get()) {
        // Fades multiply these stored alphas, not the current ones, so repeated fades do not
        // compound.
        m_textAlpha = own->color().a;
        m_outlineAlpha = own->outlineColor().a;
    }
    const Level* level = GetComponentInParent<Level>();
    if (!level) return;
    for (const Portal* gate : level->gameObject()->GetComponentsInChildren<Portal>(true))
        if (gate->gainText()) m_signs.emplace_back(gate->gainText());
    for (const SplineChanger* change : level->gameObject()->GetComponentsInChildren<SplineChanger>(true))
        if (change->text()) m_signs.emplace_back(change->text());
}

bool LabelGivesWay::Covers() const {
    const Platform::TextLabel3D* own = label.get();
    const Platform::Camera* camera = Platform::Camera::main();
    if (!own || !camera || !own->gameObject()->activeInHierarchy()) return false;
    // The label faces the camera: its corners along the camera's axes.
    const Platform::Transform* at = own->transform();
    const glm::vec3 right = camera->transform()->right(), up = camera->transform()->up();
    const glm::vec3 scale = at->lossyScale();
    // These corners are laid out by hand along the camera's axes, so the scale must be applied
    // here; for the signs TransformPoint does it.
    const glm::vec4 b = DrawnBounds(*own) * glm::vec4(scale.x, scale.y, scale.x, scale.y);
    const glm::vec3 middle = at->position();
    const glm::vec3 ownCorners[4] = {middle + right * b.x + up * b.y, middle + right * b.z + up * b.y,
                                     middle + right * b.x + up * b.w, middle + right * b.z + up * b.w};
    const glm::vec4 mine = Seen(*camera, ownCorners);
    if (mine.x > mine.z) return false;
    const glm::vec3 eye = camera->transform()->position();
    const glm::vec3 forward = camera->transform()->forward();
    const float depth = glm::dot(middle - eye, forward);
    for (const Platform::Ref<Platform::TextLabel3D>& ref : m_signs) {
        const Platform::TextLabel3D* sign = ref.get();
        if (!sign) continue;
        const Platform::Transform* t = sign->transform();
        const glm::vec3 where = t->position();
        // Only signs near enough to matter (most of a long level's are not), ahead of the label.
        if (glm::dot(where - middle, where - middle) > kReach * kReach) continue;
        // Depth is measured along the view direction; a sign level with the label or nearer to the
        // camera does not count.
        if (glm::dot(where - eye, forward) <= depth) continue;
        if (!sign->gameObject()->activeInHierarchy()) continue;
        const glm::vec4 s = DrawnBounds(*sign);
        const glm::vec3 corners[4] = {t->TransformPoint({s.x, s.y, 0.0f}), t->TransformPoint({s.z, s.y, 0.0f}),
                                      t->TransformPoint({s.x, s.w, 0.0f}), t->TransformPoint({s.z, s.w, 0.0f})};
        const glm::vec4 theirs = Seen(*camera, corners);
        if (theirs.x > theirs.z) continue;
        // The negative margin asks for more than 0.01 of overlap on both axes: a label ending at x
        // 0.50 and a sign starting at 0.495 do not collide.
        if (mine.x < theirs.z + kMargin && theirs.x < mine.z + kMargin && mine.y < theirs.w + kMargin &&
            theirs.y < mine.w + kMargin)
            return true;
    }
    return false;
}

void LabelGivesWay::LateUpdate() {
    Platform::TextLabel3D* own = label.get();
    if (!own) return;
    const float target = Covers() ? 0.0f : 1.0f;
    if (m_shown == target) return;
    // Frame-rate independent easing: after kFadeSeconds about 37% of the gap to the target is
    // left.
    const float next = target + (m_shown - target) * std::exp(-Platform::Time::deltaTime() / kFadeSeconds);
    // The easing alone would only creep toward the target; snapping lets the early return above
    // end the work.
    m_shown = std::abs(next - target) < 0.01f ? target : next;
    Platform::Color text = own->color(), outline = own->outlineColor();
    text.a = m_textAlpha * m_shown;
    outline.a = m_outlineAlpha * m_shown;
    own->color(text);
    own->outlineColor(outline);
}

} // namespace Brindo
