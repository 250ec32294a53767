#include "gameplay/track/GiveWay.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "gameplay/GameManager.h"
#include "gameplay/Level.h"
#include "gameplay/rider/PlayerController.h"
#include "platform/camera/Camera.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace Brindo {

namespace {

float SmoothStep(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

Platform::Transform* RiderBody() {
    GameManager* manager = GameManager::Instance();
    Level* level = manager ? manager->level() : nullptr;
    PlayerController* rider = level ? level->player.get() : nullptr;
    return rider ? (rider->movingWidth() ? rider->movingWidth() : rider->transform()) : nullptr;
}

// How far the rider's body has gone in all, summed as the signs look: a sign's plane that far
// ahead of the body can't be reached before the body has gone at least that far. Another
// body (or none) starts a new epoch, and the signs look again.
struct RiderTravel {
    int frame = -1;
    Platform::Ref<Platform::Transform> body;
    glm::vec3 last{0.0f};
    double distance = 0.0;
    uint32_t epoch = 1;

    static RiderTravel& Now() {
        static RiderTravel travel;
        if (travel.frame != Platform::Time::frameCount()) {
            travel.frame = Platform::Time::frameCount();
            if (Platform::Transform* body = RiderBody(); body != travel.body.get() || !body) {
                travel.body = body;
                ++travel.epoch;
                if (body) travel.last = body->position();
            }
        }
        if (const Platform::Transform* body = travel.body.get()) {
            const glm::vec3 at = body->position();
            if (at != travel.last) travel.distance += double(glm::length(at - travel.last));
            travel.last = at;
        }
        return travel;
    }
};

// Slack for rounding: the plane's distance is looked at again a little before it could be met.
constexpr double kTravelShare = 0.99;
constexpr double kTravelSlack = 0.5;

} // namespace

// The signs out of the late-update pass, in the order of the rider's travel at which each
// looks again. The keeper, a sign that stays in the pass, looks for them in its own place: no
// late update between moves the rider or a sign. A sign that was moved (under a parent whose
// poses changed) looks again at once, and so does every one in a new epoch of the travel.
struct GiveWayWaiting {
    struct Entry {
        double at;
        GiveWay* sign;
    };
    struct Anchor {
        Platform::Ref<Platform::Transform> transform;
        uint32_t version, below;
    };
    std::vector<Entry> heap; // the soonest first
    std::vector<GiveWay*> due;
    std::vector<Anchor> anchors;
    GiveWay* keeper = nullptr;
    uint32_t epoch = 0;

    static GiveWayWaiting& Get() {
        static GiveWayWaiting waiting;
        return waiting;
    }
    static bool Later(const Entry& a, const Entry& b) { return a.at > b.at; }

    void Add(GiveWay* sign) {
        sign->m_waiting = true;
        heap.push_back({sign->m_lookAgainAt, sign});
        std::push_heap(heap.begin(), heap.end(), Later);
        // Room for all of them coming due at once, taken while they first wait.
        if (due.capacity() < heap.capacity()) due.reserve(heap.capacity());
        Platform::Transform* anchor = sign->transform()->parent() ? sign->transform()->parent() : sign->transform();
        for (const Anchor& a : anchors)
            if (a.transform == anchor) return;
        anchors.push_back({Platform::Ref<Platform::Transform>(anchor), anchor->version(), anchor->descendantsVersion()});
    }

    void Remove(GiveWay* sign) {
        sign->m_waiting = false;
        std::erase_if(heap, [sign](const Entry& e) { return e.sign == sign; });
        std::make_heap(heap.begin(), heap.end(), Later);
    }

    // Every waiting sign back into the pass, where the first of them becomes the keeper.
    void WakeAll() {
        for (const Entry& e : heap) {
            e.sign->m_waiting = false;
            e.sign->WakeLateUpdates();
        }
        heap.clear();
        keeper = nullptr;
    }

    bool AnyMoved() {
        bool moved = false;
        std::erase_if(anchors, [](const Anchor& a) { return !a.transform; });
        for (Anchor& a : anchors) {
            const Platform::Transform* t = a.transform.get();
            if (t->version() == a.version && t->descendantsVersion() == a.below) continue;
            moved = true;
            a.version = t->version();
            a.below = t->descendantsVersion();
        }
        return moved;
    }

    void Look() {
        const RiderTravel& travel = RiderTravel::Now();
        const bool all = !travel.body.get() || travel.epoch != epoch;
        epoch = travel.epoch;
        if (AnyMoved()) {
            for (Entry& e : heap)
                if (e.sign->transform()->version() != e.sign->m_version) e.at = -std::numeric_limits<double>::infinity();
            std::make_heap(heap.begin(), heap.end(), Later);
        }
        due.clear();
        while (!heap.empty() && (all || heap.front().at <= travel.distance)) {
            std::pop_heap(heap.begin(), heap.end(), Later);
            due.push_back(heap.back().sign);
            heap.pop_back();
        }
        for (GiveWay* sign : due) {
            sign->m_waiting = false;
            // One that can't run now goes back to the pass and runs there as it always did.
            const GiveWay::Next next = sign->isActiveAndEnabled() ? sign->Step() : GiveWay::Next::Stay;
            if (next == GiveWay::Next::Wait) Add(sign);
            else if (next == GiveWay::Next::Stay) sign->WakeLateUpdates();
        }
    }
};

float GiveWay::StandingAt(float cameraDistance) { return SmoothStep((cameraDistance - kNear) / (kFar - kNear)); }

float GiveWay::StandingAfter(float seconds) { return 1.0f - SmoothStep(seconds / kSinkSeconds); }

GiveWay::~GiveWay() {
    GiveWayWaiting& waiting = GiveWayWaiting::Get();
    if (m_waiting) waiting.Remove(this);
    if (waiting.keeper == this) waiting.WakeAll();
}

void GiveWay::OnDisable() {
    GiveWayWaiting& waiting = GiveWayWaiting::Get();
    if (m_waiting) {
        waiting.Remove(this);
        WakeLateUpdates();
    }
    if (waiting.keeper == this) waiting.WakeAll();
}

void GiveWay::Start() {
    if (Platform::Transform* t = shown.get()) m_scale = t->localScale();
}

bool GiveWay::RiderMayHavePassed() {
    const RiderTravel& travel = RiderTravel::Now();
    return !travel.body.get() || travel.epoch != m_travelEpoch || travel.distance >= m_lookAgainAt ||
           transform()->version() != m_version;
}

void GiveWay::LateUpdate() {
    GiveWayWaiting& waiting = GiveWayWaiting::Get();
    if (!waiting.keeper) waiting.keeper = this;
    const bool keeper = waiting.keeper == this;
    if (keeper) waiting.Look();
    const Next next = Step();
    if (next == Next::Stay) return;
    if (keeper) {
        // The keeper leaves only when finished with nobody waiting.
        if (next == Next::Wait || !waiting.heap.empty()) return;
        waiting.keeper = nullptr;
    } else if (next == Next::Wait) {
        waiting.Add(this);
    }
    LeaveLateUpdates();
}

GiveWay::Next GiveWay::Step() {
    Platform::Transform* t = shown.get();
    if (!t) return Next::Stay;
    if (!m_passed && !RiderMayHavePassed()) return Next::Wait;
    const glm::vec3 at = transform()->position();
    const glm::vec3 ahead = transform()->forward();
    if (!m_passed) {
        Platform::Transform* body = RiderBody();
        const float along = body ? glm::dot(body->position() - at, ahead) : 0.0f;
        m_passed = body && along > 0.0f;
        if (!m_passed) {
            const RiderTravel& travel = RiderTravel::Now();
            m_travelEpoch = travel.epoch;
            m_lookAgainAt = travel.distance + kTravelShare * double(-along) - kTravelSlack;
            m_version = transform()->version();
            return Next::Wait;
        }
    } else {
        m_sincePassed += Platform::Time::deltaTime();
    }
    float standing = StandingAfter(m_sincePassed);
    if (const Platform::Camera* camera = Platform::Camera::main())
        standing = std::min(standing, StandingAt(glm::dot(at - camera->transform()->position(), ahead)));
    // Sunk once its time is over, it stays down whatever the camera does.
    if (m_sincePassed >= kSinkSeconds && standing == 0.0f && m_standing == 0.0f) return Next::Done;
    if (standing != m_standing) {
        m_standing = standing;
        t->localScale(m_scale * standing);
        t->gameObject()->SetActive(standing > 0.0f);
    }
    return Next::Stay;
}

} // namespace Brindo
