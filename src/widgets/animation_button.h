#pragma once

#include "platform/scene/component.h"
#include "platform/ui/graphics.h"

namespace chainfall::platform {
class Animator;
}

namespace chainfall {

// Makes a button give under the finger: it shrinks a little while pressed and springs back on
// release. The animator is switched on and off with the button's object.
class AnimationButton final : public platform::Behaviour, public platform::PointerHandler {
public:
    platform::Animator* anim = nullptr;

    static constexpr float PressedScale = 0.9f;
    static constexpr float PressTime = 0.08f;

    void OnPressButton();
    void OnPointerDown() override { OnPressButton(); }
    void OnPointerUp() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace chainfall
