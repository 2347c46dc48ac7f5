/*
 * Finds the picture of a board kind by scanning that family's list in order. The four getters
 * share SpriteOf and differ only in the list they pass.
 */
#include "pools/tile_sprite_list.h"

#include <stdexcept>
#include <string>

namespace chainfall {
namespace {

// A null result comes from a matching record and is valid; the exception means that no record
// matched.
template <class Kind>
const platform::Sprite* SpriteOf(const std::vector<KindSprite<Kind>>& records, Kind kind) {
    for (const auto& record : records)
        if (record.type == kind) return record.sprite;
    throw std::out_of_range("no picture for " + std::string(ToString(kind)));
}

}  // namespace

const platform::Sprite* TileSpriteList::GetColorTileSpr(ColorTileType type) const {
    return SpriteOf(colorTileSprs, type);
}

const platform::Sprite* TileSpriteList::GetSlotSpr(SlotType type) const {
    return SpriteOf(slotSprs, type);
}

const platform::Sprite* TileSpriteList::GetBlockerSpr(BlockerType type) const {
    return SpriteOf(blockerTileSprs, type);
}

const platform::Sprite* TileSpriteList::GetCollectibleTileSpr(CollectibleType type) const {
    return SpriteOf(collectibleTileSprs, type);
}

}  // namespace chainfall
