/*
 * Simulates a short burst of particles on the CPU. Play replaces those in flight with Count new
 * ones around the object's position, and Update moves them and drops the expired. While some
 * remain, Update asks the engine for another frame.
 */
#include "platform/scene/particle_burst.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/engine.h"
#include "platform/scene/game_object.h"
#include "platform/services/random.h"

namespace chainfall::platform {

void ParticleBurst::Play() {
    particles.clear();
    const Engine& engine = Engine::Current();
    if (!engine.presentation) return;
    particles.reserve(size_t(std::max(Count, 0)));
    Random& random = *engine.cosmeticRandom;
    const Vec3 origin = GetTransform().Position();
    for (int i = 0; i < Count; ++i) {
        // Each particle gets its own sector of the circle and strays over at most 0.8 of it: with
        // Count 12, particle 3 flies at 90 to 114 degrees.
        const float angle = 6.2831853f * (float(i) + random.Range(0.f, 0.8f)) / float(Count);
        const float speed = Speed * random.Range(0.5f, 1.f);
        Particle p;
        p.Position = {origin.x, origin.y};
        p.Velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.Life = Lifetime * random.Range(0.7f, 1.f);
        p.Size = Size * random.Range(0.6f, 1.f);
        p.Spin = random.Range(-360.f, 360.f);
        particles.push_back(p);
    }
}

void ParticleBurst::Update(float dt) {
    for (auto& p : particles) {
        p.Age += dt;
        p.Velocity.y += Gravity * dt;
        p.Position = p.Position + p.Velocity * dt;
        p.Rotation += p.Spin * dt;
    }
    std::erase_if(particles, [](const Particle& p) { return p.Age >= p.Life; });
    if (!particles.empty()) Engine::Current().WakeIn(0);  // in flight: every frame counts
}

}  // namespace chainfall::platform
