#pragma once

#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/math.h"

namespace chainfall::platform {
class Animator;
class GameObject;
class Image;
struct Sprite;
}  // namespace chainfall::platform

namespace chainfall {

// Sparkles bursting out of a UI element. They leave evenly round the circle, so a burst draws
// nothing from the game's random numbers.
class StarParticles : public platform::Behaviour {
public:
    int Count = 10;
    float Lifetime = 0.7f;
    float Distance = 110;  // canvas units the sparkles travel
    float SparkleSize = 44;

    void Play();
    bool IsPlaying() const { return playing; }

protected:
    void Update(float deltaTime) override;

private:
    void MakeSparkles();
    void Pose(float t);

    std::vector<platform::Image*> sparkles;
    float age = 0;
    bool playing = false;
};

// One of the three star markers on the score bar.
class StarWidget : public platform::Behaviour {
public:
    static constexpr const char* Achieved = "Achieved";

    const platform::Sprite* completedSprite = nullptr;
    const platform::Sprite* notCompletedSprite = nullptr;
    StarParticles* particles = nullptr;

    // A star marker of `size` canvas units under `parent`, not yet reached.
    static StarWidget& Build(platform::GameObject& parent, const char* name, float size);

    void SetAsCompleted(bool completed);
    bool IsCompleted() const { return completed; }
    platform::Image* StarImage() const { return starImage; }
    platform::Animator* GetAnimator() const { return animator; }

private:
    platform::Image* starImage = nullptr;
    platform::Animator* animator = nullptr;
    bool completed = false;
};

}  // namespace chainfall
