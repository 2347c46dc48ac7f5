#pragma once

#include "platform/ecs/system_base.h"

namespace chainfall {

// The turn-end relay: a finished turn (GravityFinishedEvent) becomes one MatchEndEvent, which the
// possible-move search sees later in the same frame. The level itself is judged at the end of
// the settle, not here.
class CheckWinConditionSystem final : public platform::SystemBase {
public:
    void Initialize() { Enabled = true; }

protected:
    void OnCreate() override;
    void OnUpdate() override;
};

}  // namespace chainfall
