#pragma once

#include "platform/render/color.h"
#include "platform/render/sprite.h"
#include "platform/scene/component.h"

namespace chainfall::platform {

// Draws a sprite at its object's transform; higher sorting orders draw on top.
class SpriteRenderer final : public Component {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(const Sprite* sprite, int sortingOrder = 0)
        : sprite(sprite), SortingOrder(sortingOrder) {}

    const Sprite* sprite = nullptr;
    Color color = Color::White();
    int SortingOrder = 0;
    Vec2 Size{0, 0};  // world size; zero means the sprite's own size
    bool FlipX = false;

    Vec2 DrawSize() const { return (Size.x > 0 || Size.y > 0) ? Size : (sprite ? sprite->Size : Vec2{1, 1}); }
};

}  // namespace chainfall::platform
