#pragma once

#include "board/board_enums.h"
#include "platform/scene/component.h"

namespace chainfall {

// Behaviour of collectible visuals. A collectible that lands on the bottom of its column is
// collected by CollectibleLandingSystem.
class Collectible final : public platform::Behaviour {
public:
    explicit Collectible(CollectibleType type = CollectibleType::Cake) : Type(type) {}
    CollectibleType Type;
};

}  // namespace chainfall
