/*
 * Compares, on each update, whether the rider moves uncrashed in an unfinished ride with whether
 * the trail plays, and calls Play or Stop only when they differ.
 */
#include "gameplay/rider/RiderTrail.h"

#include "gameplay/rider/PlayerController.h"
#include "platform/particles/ParticleSystem.h"

namespace Brindo {

void RiderTrail::Update() {
    const PlayerController* player = m_player.get();
    Platform::ParticleSystem* trail = m_trail.get();
    if (!player || !trail) return;
    const bool riding = player->speed() > 0.0f && !player->crashed() && !player->rideEnded();
    if (riding && !trail->isPlaying()) trail->Play();
    else if (!riding && trail->isPlaying()) trail->Stop();
}

} // namespace Brindo
