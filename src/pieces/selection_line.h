#pragma once

#include "platform/render/color.h"
#include "platform/scene/component.h"

namespace chainfall::platform {
class SpriteRenderer;
}

namespace chainfall {

// Behaviour on every piece of the drag line: tints the piece's picture in the chain's colour.
class SelectionLine final : public platform::Behaviour {
public:
    // The piece's picture; when unset, the object's own sprite renderer is used.
    platform::SpriteRenderer* sprite = nullptr;

    void SetColor(platform::Color color);
};

}  // namespace chainfall
