#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/tween/tween.h"

namespace chainfall::platform {
class Animator;
}

namespace chainfall {

// Decoration: while active, fires a trigger on an animator every so often (a random wait between
// the two delays, drawn again each time).
class IdleAnimatorController : public platform::Behaviour {
public:
    platform::Animator* _animator = nullptr;  // the object's own animator when unset
    std::string _triggerName = "Flash";
    float _minDelay = 10;
    float _maxDelay = 20;

protected:
    void OnEnable() override;
    void OnDisable() override { wait.Kill(); }

private:
    void WaitAndFire();

    platform::Sequence wait;
};

}  // namespace chainfall
