#pragma once

#include "board/board_enums.h"
#include "platform/scene/component.h"

namespace chainfall {

// Behaviour of blocker visuals (stone, wood, jam; Block never has a visual of its own).
class Blocker final : public platform::Behaviour {
public:
    explicit Blocker(BlockerType type = BlockerType::Stone) : Type(type) {}
    BlockerType Type;
};

}  // namespace chainfall
