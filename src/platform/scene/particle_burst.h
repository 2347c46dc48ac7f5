#pragma once

#include <vector>

#include "platform/render/color.h"
#include "platform/render/sprite.h"
#include "platform/scene/component.h"
#include "platform/scene/math.h"

namespace chainfall::platform {

// A one-shot burst of CPU particles flying out from the object and fading.
class ParticleBurst final : public Component {
public:
    struct Particle {
        Vec2 Position, Velocity;
        float Age = 0, Life = 1, Size = 0.2f, Spin = 0, Rotation = 0;
    };

    Color StartColor = Color::White();
    const Sprite* sprite = nullptr;
    int Count = 12;
    float Lifetime = 0.5f;
    float Speed = 3.f;
    float Size = 0.22f;
    float Gravity = -6.f;
    int SortingOrder = 50;

    void Play();
    // Room for Count particles now, so that the first Play of a prepared effect makes none.
    void ReserveParticles() { particles.reserve(size_t(Count > 0 ? Count : 0)); }
    bool IsPlaying() const { return !particles.empty(); }
    const std::vector<Particle>& Particles() const { return particles; }

protected:
    void Update(float deltaTime) override;
    void OnDisable() override { particles.clear(); }

private:
    std::vector<Particle> particles;
};

}  // namespace chainfall::platform
