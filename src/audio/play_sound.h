#pragma once

#include <string>

#include "platform/scene/component.h"

namespace chainfall {

// For buttons and animations of the templates: plays or stops a sound by name.
class PlaySound : public platform::Behaviour {
public:
    void Play(const std::string& soundName);
    void Stop(const std::string& soundName);
};

}  // namespace chainfall
