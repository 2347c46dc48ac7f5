#pragma once

#include <string>
#include <string_view>

#include "platform/scene/math.h"

namespace chainfall::platform {

// A picture: a region of a texture plus its size in world units. The size exists headless too,
// because board layout is measured in sprite sizes.
struct Sprite {
    std::string Name;
    Vec2 Size{1, 1};   // world units (1 unit = 100 reference pixels)
    int Texture = -1;  // renderer texture id; -1 until painted
    float U0 = 0, V0 = 0, U1 = 1, V1 = 1;
    bool Opaque = false;  // every pixel fully opaque: whatever lies under it is hidden
};

}  // namespace chainfall::platform

namespace chainfall::platform {

// Finds pictures by name; the game's art module provides one.
class SpriteProvider {
public:
    virtual ~SpriteProvider() = default;
    virtual const Sprite* Find(std::string_view name) const = 0;
};

}  // namespace chainfall::platform
