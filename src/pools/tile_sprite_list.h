#pragma once

#include <vector>

#include "board/board_enums.h"
#include "platform/scene/component.h"

namespace chainfall::platform {
struct Sprite;
}

namespace chainfall {

// A picture of one board kind, for goal displays.
template <class Kind>
struct KindSprite {
    Kind type{};
    const platform::Sprite* sprite = nullptr;
};

using ColorTileSprite = KindSprite<ColorTileType>;
using SlotTileSprite = KindSprite<SlotType>;
using BlockerTileSprite = KindSprite<BlockerType>;
using CollectibleTileSprite = KindSprite<CollectibleType>;

// The picture of any board kind; the first record of a kind wins. A kind without a record is a
// configuration error (std::out_of_range). A record may hold a null sprite (no picture painted for it).
class TileSpriteList : public platform::Component {
public:
    std::vector<ColorTileSprite> colorTileSprs;
    std::vector<SlotTileSprite> slotSprs;
    std::vector<BlockerTileSprite> blockerTileSprs;
    std::vector<CollectibleTileSprite> collectibleTileSprs;

    const platform::Sprite* GetColorTileSpr(ColorTileType type) const;
    const platform::Sprite* GetSlotSpr(SlotType type) const;
    const platform::Sprite* GetBlockerSpr(BlockerType type) const;
    const platform::Sprite* GetCollectibleTileSpr(CollectibleType type) const;
};

}  // namespace chainfall
