#pragma once

#include "board/board_enums.h"
#include "platform/scene/component.h"

namespace chainfall {

// Behaviour of floor visuals (ice, jelly and the combined kinds).
class Slot final : public platform::Behaviour {
public:
    explicit Slot(SlotType type = SlotType::Normal) : Type(type) {}
    SlotType Type;
};

}  // namespace chainfall
