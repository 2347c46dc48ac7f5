#pragma once

#include "platform/scene/component.h"
#include "platform/scene/math.h"

namespace chainfall::platform {
class GameObject;
class Image;
class Skeleton;
}  // namespace chainfall::platform

namespace chainfall {

// The little creature beside the score bar. Its animations play on a skeleton; this behaviour
// poses the painted figure from what the tracks play: it breathes on the body track ("idle"),
// hops for joy on the action track ("hit", when a star is reached) and blinks on the eye track
// ("idle_eye", started now and then by an idle wink).
class CharacterWidget : public platform::Behaviour {
public:
    static constexpr const char* Idle = "idle";
    static constexpr const char* Hit = "hit";
    static constexpr const char* Blink = "idle_eye";
    static constexpr int BodyTrack = 0;
    static constexpr int ActionTrack = 1;
    static constexpr int EyeTrack = 2;

    // A character `size` canvas units large (2 wide to 2.4 tall fits the figure) under `parent`.
    static CharacterWidget& Build(platform::GameObject& parent, platform::Vec2 size, platform::Vec2 position);

    platform::Skeleton* GetSkeleton() const { return skeleton; }
    // How high the figure is off the ground, in canvas units, and its squash (1 at rest).
    float Lift() const { return lift; }
    platform::Vec2 Squash() const { return squash; }
    bool EyesClosed() const;

protected:
    void Start() override;
    void Update(float deltaTime) override;

private:
    void Pose();

    platform::Skeleton* skeleton = nullptr;
    platform::Image* body = nullptr;
    platform::GameObject* blink = nullptr;
    float height = 0;
    float lift = 0;
    platform::Vec2 squash{1, 1};
};

}  // namespace chainfall
