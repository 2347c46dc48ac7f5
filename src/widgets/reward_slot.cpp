/*
 * Builds and fills a reward's picture and amount. Build returns a small struct of pointers into
 * the scene, and Show writes a PowerupItemConfig into it, choosing the picture through SpriteName
 * when the item brings none.
 */
#include "widgets/reward_slot.h"

#include "art/sprite_names.h"
#include "platform/render/sprite.h"
#include "platform/runtime/engine.h"
#include "platform/scene/game_object.h"
#include "platform/ui/graphics.h"
#include "widgets/ui_builder.h"

namespace chainfall {

std::string_view RewardSlot::SpriteName(PowerupType type) {
    switch (type) {
        case PowerupType::Crusher:
            return sprite_names::RewardCrusher;
        case PowerupType::Bomb:
            return sprite_names::RewardBomb;
        case PowerupType::Swap:
            return sprite_names::RewardSwap;
        case PowerupType::ColorBomb:
            return sprite_names::RewardColorBomb;
        default:
            return sprite_names::Coin;
    }
}

// An authored picture wins over the one painted for its type.
void RewardSlot::Show(const PowerupItemConfig& item, std::string_view prefix) {
    if (image) {
        const auto* sprites = platform::Engine::Current().sprites;
        // The item's own sprite comes first, then the one found by type; without a sprite store
        // the picture is set to null.
        image->sprite = item.spr ? item.spr : sprites ? sprites->Find(SpriteName(item.powerupType)) : nullptr;
    }
    if (amount) amount->Value = std::string(prefix) + std::to_string(item.value);
}

RewardSlot RewardSlot::Build(platform::GameObject& parent, const std::string& name, float size,
                             platform::Vec2 position) {
    RewardSlot slot;
    slot.image = &UiBuilder::AddImage(parent, name, {size, size}, position, platform::Color::White());
    slot.image->PreserveAspect = true;
    slot.image->RaycastTarget = false;
    // The picture's object is the root and the amount is its child, so moving or hiding the root
    // takes both along.
    slot.root = &slot.image->Object();
    // At size 200 the amount has font size 84 and a box of 280 by 100, moved down by 84.
    slot.amount = &UiBuilder::AddText(*slot.root, "Amount", "", size * 0.42f, {size * 1.4f, size * 0.5f},
                                      {0, -size * 0.42f});
    slot.amount->Outline = true;
    return slot;
}

}  // namespace chainfall
