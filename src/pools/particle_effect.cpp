/*
 * Turns each activation into a single play: the first Update after OnEnable clears the flag and
 * starts the bursts it finds.
 */
#include "pools/particle_effect.h"

#include "platform/scene/game_object.h"
#include "platform/scene/particle_burst.h"

namespace chainfall {

void ParticleEffect::Update(float /*deltaTime*/) {
    if (!pending) return;
    pending = false;
    bursts.clear();
    Object().GetComponentsInChildren(bursts);
    for (platform::ParticleBurst* burst : bursts) burst->Play();
}

}  // namespace chainfall
