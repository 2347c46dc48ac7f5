#pragma once

#include <string>

#include "platform/scene/component.h"

namespace chainfall::platform {
class Skeleton;
}

namespace chainfall {

// The character of the start popup raises its arm once, shortly after the popup shows.
class StartPopupCharacter : public platform::Behaviour {
public:
    platform::Skeleton* skeleton = nullptr;
    std::string animationName = "idle_armleft";

    static constexpr int ArmTrack = 1;
    static constexpr float ArmDelay = 0.4f;

protected:
    void OnEnable() override;
};

}  // namespace chainfall
