#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include "platform/scene/component.h"
#include "platform/tween/tween.h"

namespace chainfall::platform {

class TweenManager;

// Named triggers mapped to short procedural tweens. A new trigger stops the running clip.
class Animator final : public Component {
public:
    using Clip = std::function<Tween(GameObject& object, TweenManager& tweens)>;

    // Knows the stock clips "Pressed", "Idle", "Falling", "Pop", "Achieved", "Flash"; a clip set
    // under one of their names replaces it for this animator.
    void SetClip(const std::string& name, Clip clip);
    void SetTrigger(const std::string& name);
    const std::string& State() const { return state; }
    void Stop();

protected:
    void OnDisable() override;

private:
    std::unordered_map<std::string, Clip> clips;  // set by SetClip; the stock ones are shared
    std::string state = "Idle";
    Tween running;
};

}  // namespace chainfall::platform
