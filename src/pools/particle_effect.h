#pragma once

#include <vector>

#include "platform/scene/component.h"

namespace chainfall::platform {
class ParticleBurst;
}  // namespace chainfall::platform

namespace chainfall {

// Plays the object's particle burst once per activation. It waits for the frame after the effect
// was taken from its pool, because the taker moves it into place first.
class ParticleEffect : public platform::Behaviour {
public:
    // Room for the bursts of any effect template, so that a prepared effect plays its first time
    // without allocating.
    ParticleEffect() { bursts.reserve(4); }

protected:
    void OnEnable() override { pending = true; }
    void Update(float deltaTime) override;

private:
    bool pending = false;
    std::vector<platform::ParticleBurst*> bursts;  // kept so a replay does not allocate
};

}  // namespace chainfall
