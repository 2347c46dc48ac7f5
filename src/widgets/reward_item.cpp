/*
 * Shows a reward as a picture with its amount below. Build creates both parts empty, and ParseItem
 * fills them and can be called again to show another reward.
 */
#include "widgets/reward_item.h"

#include "platform/scene/game_object.h"
#include "platform/ui/graphics.h"
#include "widgets/ui_builder.h"

namespace chainfall {

void PowerupBoosterItem::ParseItem(const platform::Sprite* spr, int value, const std::string& prefix) {
    if (imgItem) imgItem->sprite = spr;
    if (txtValue) txtValue->Value = prefix + std::to_string(value);
}

PowerupBoosterItem& PowerupBoosterItem::Build(platform::GameObject& parent, float size) {
    platform::GameObject& root = parent.CreateChild("PowerupBoosterItem");
    UiBuilder::AddRect(root, {size, size});
    auto& item = root.AddComponent<PowerupBoosterItem>();
    // The layout scales with `size`: at 100 the picture is 80 across and raised by 10, and the
    // amount's box is 35 high and moved down by 38.
    item.imgItem = &UiBuilder::AddImage(root, "imgItem", {size * 0.8f, size * 0.8f}, {0, size * 0.1f},
                                        platform::Color::White());
    item.imgItem->RaycastTarget = false;
    item.imgItem->PreserveAspect = true;
    item.txtValue =
        &UiBuilder::AddText(root, "txtValue", "", size * 0.3f, {size, size * 0.35f}, {0, -size * 0.38f});
    item.txtValue->Outline = true;
    return item;
}

}  // namespace chainfall
