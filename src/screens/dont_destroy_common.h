#pragma once

#include "platform/scene/component.h"

namespace chainfall {

// Moves its object into the surviving scene when it wakes, so it outlives scene changes.
// Only a root object can move; a child stays with its parent.
class DontDestroyCommon final : public platform::Behaviour {
protected:
    void Awake() override;
};

}  // namespace chainfall
