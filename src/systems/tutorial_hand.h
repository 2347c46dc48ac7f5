#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/scene/component.h"

namespace chainfall::platform {
class GameObject;
class PrefabRegistry;
}  // namespace chainfall::platform

namespace chainfall {

// The hand of the swipe demonstration. It takes itself off the board once the demonstration is
// over (the first press on a tile ends it), and lights the chain as soon as board input opens
// when the goals popup still held it at the moment the hand appeared.
class TutorialHand final : public platform::Behaviour {
public:
    static constexpr const char* PrefabPath = "Tutorials/Hand";
    static constexpr int SortingOrder = 30;  // over tiles, boosters and their glow

    // Registers the hand's picture under PrefabPath unless something already stands there; the
    // behaviour itself joins whatever template a tutorial names when it is placed.
    static void Register(platform::PrefabRegistry& prefabs);

    // Called once when the hand goes away, however that happens.
    std::function<void()> OnGone;
    // Cells still to light up once board input opens; empty when nothing is due.
    std::vector<int32_t> GlowDue;

protected:
    void Update(float deltaTime) override;
    void OnDestroy() override;
};

}  // namespace chainfall
