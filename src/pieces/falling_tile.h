#pragma once

namespace chainfall {

// Landing hook: the fall animation calls it when a visual carrying it finishes its move.
class IFallingTile {
public:
    virtual ~IFallingTile() = default;
    virtual void OnTileFell() = 0;
};

}  // namespace chainfall
