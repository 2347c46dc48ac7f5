#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/tween/tween.h"

namespace chainfall {

// Plays a sound when its object starts: at once, or after a delay of frame time.
class SoundAutoPlay : public platform::Behaviour {
public:
    std::string soundName;
    float delay = 0;  // seconds

protected:
    void Start() override;
    void OnDestroy() override { pending.Kill(); }

private:
    platform::Sequence pending;
};

}  // namespace chainfall
