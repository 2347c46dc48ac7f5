#pragma once

#include <string>

#include "platform/scene/component.h"

namespace chainfall {

// A scene change bound to a button.
class ScreenTransition final : public platform::Behaviour {
public:
    std::string Scene = "<Insert scene name>";

    void PerformTransition();
};

}  // namespace chainfall
