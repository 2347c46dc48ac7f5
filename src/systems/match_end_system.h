#pragma once

#include "platform/ecs/system_base.h"

namespace chainfall {

// Ends the life of MatchEndEvent after the possible-move search and the reshuffle have seen it,
// so the event lasts for one pass of those systems.
class MatchEndSystem final : public platform::SystemBase {
protected:
    void OnCreate() override;
    void OnUpdate() override;
};

}  // namespace chainfall
