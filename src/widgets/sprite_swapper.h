#pragma once

#include "platform/scene/component.h"

namespace chainfall::platform {
class Image;
struct Sprite;
}  // namespace chainfall::platform

namespace chainfall {

// Shows one of two pictures in its object's image: the on and off look of a switch.
class SpriteSwapper final : public platform::Behaviour {
public:
    const platform::Sprite* enabledSprite = nullptr;
    const platform::Sprite* disabledSprite = nullptr;
    platform::Image* image = nullptr;

    void SetEnabled(bool spriteEnabled);

protected:
    void Awake() override;
};

}  // namespace chainfall
