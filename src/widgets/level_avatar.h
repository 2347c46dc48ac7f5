#pragma once

#include <functional>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/tween/tween.h"

namespace chainfall::platform {
class GameObject;
class RectTransform;
}  // namespace chainfall::platform

namespace chainfall {

// The player's marker on the level map. It stands above a level's button, bobbing gently, and
// walks the path from one button to another with a little hop at every step.
class LevelAvatar final : public platform::Behaviour {
public:
    static constexpr platform::Vec2 Size{130, 150};
    static constexpr float BobHeight = 9;
    static constexpr float HopHeight = 26;

    bool floating = false;
    float runningTime = 0;

    void PlaceAt(platform::Vec2 anchored);
    void StartFloatingAnimation() { floating = true; }
    // Walks through the points (anchored positions) in `seconds`, linearly, then runs `arrived`.
    // A new walk or placement cancels one under way.
    void WalkAlong(std::vector<platform::Vec2> points, float seconds, std::function<void()> arrived);
    bool Walking() const { return walk.IsActive(); }
    platform::Vec2 Standing() const { return base; }

    static LevelAvatar& Build(platform::GameObject& parent);

protected:
    void Update(float deltaTime) override;
    void OnDestroy() override;

private:
    void Show(platform::Vec2 at, float lift);
    void WalkTo(float progress);

    platform::RectTransform* rect = nullptr;
    platform::Vec2 base;
    std::vector<platform::Vec2> path;
    platform::Tween walk;
};

}  // namespace chainfall
