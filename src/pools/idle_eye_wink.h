#pragma once

#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/tween/tween.h"

namespace chainfall::platform {
class Skeleton;
}

namespace chainfall {

// Decoration: while active, skeletal characters wink now and then, once per random wait, on
// track 2 (over whatever the body plays). A single skeleton, when set, is the only one that winks.
class IdleEyeWink : public platform::Behaviour {
public:
    std::vector<platform::Skeleton*> skeletons;
    platform::Skeleton* skeleton = nullptr;
    std::string animationName = "idle_eye";
    float minDelay = 2.5f;
    float maxDelay = 5.0f;

    static constexpr int WinkTrack = 2;

protected:
    void OnEnable() override { WaitAndWink(); }
    void OnDisable() override { wait.Kill(); }

private:
    void WaitAndWink();
    void Wink();

    platform::Sequence wait;
};

}  // namespace chainfall
