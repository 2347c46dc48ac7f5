#pragma once

#include "platform/scene/component.h"

namespace chainfall {

// Sets the platform's target frame rate when it starts.
class SetFps final : public platform::Behaviour {
public:
    int Fps = 60;

protected:
    void Start() override;
};

}  // namespace chainfall
