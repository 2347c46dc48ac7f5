/*
 * Makes the shared building blocks of goal displays: groups, outlined labels, pictures, marks and
 * the score part. The helpers build on one another, with icons and marks going through AddPicture
 * and the score part through AddGroup and AddLabel, so a change in a lower one shows in all that
 * use it. No state is kept here; callers hold the returned references.
 */
#include "widgets/goal_looks.h"

#include "art/sprite_names.h"
#include "platform/render/sprite.h"
#include "platform/runtime/engine.h"
#include "platform/scene/game_object.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "widgets/ui_builder.h"

namespace chainfall {

using platform::GameObject;
using platform::Vec2;

GameObject& GoalLooks::AddGroup(GameObject& parent, const char* name, Vec2 size, Vec2 position) {
    auto& group = parent.CreateChild(name);
    UiBuilder::AddRect(group, size, position);
    return group;
}

platform::Text& GoalLooks::AddLabel(GameObject& parent, const char* name, float fontSize, Vec2 size,
                                    Vec2 position) {
    auto& text = UiBuilder::AddText(parent, name, "", fontSize, size, position);
    text.Outline = true;
    text.OutlineColor = platform::Color::Rgb(0x2A1650, 0.85f);
    return text;
}

platform::Image& GoalLooks::AddPicture(GameObject& parent, const char* name, Vec2 size, Vec2 position,
                                       const platform::Sprite* sprite) {
    auto& image = UiBuilder::AddImage(parent, name, size, position, platform::Color::White());
    image.sprite = sprite;
    image.PreserveAspect = true;
    image.RaycastTarget = false;
    return image;
}

// The plate is 112 * 1.25 = 140 units square and shares the icon's centre, which leaves a rim of
// 14 around it. Only the icon is returned, as its sprite is what changes with the goal.
platform::Image& GoalLooks::AddIcon(GameObject& parent) {
    AddPicture(parent, "Plate", {IconSize * 1.25f, IconSize * 1.25f}, IconPosition,
               FindSprite(sprite_names::GoalSlot));
    return AddPicture(parent, "Icon", {IconSize, IconSize}, IconPosition);
}

platform::Image& GoalLooks::AddMark(GameObject& parent, std::string_view sprite, Vec2 position) {
    // The object's name follows the sprite: whatever is not the tick is named "Cross".
    return AddPicture(parent, sprite == sprite_names::Tick ? "Tick" : "Cross", {76, 76}, position,
                      FindSprite(sprite));
}

GameObject& GoalLooks::AddScoreGroup(GameObject& root, platform::Text*& target) {
    auto& group = AddGroup(root, "Score", {Width * 1.5f, Height});
    AddLabel(group, "Caption", 36, {Width * 1.5f, 50}, {0, 50}).Value = "Score";
    // `target` is a reference to the caller's pointer, so the label for the number is wired up
    // here while the group is the return value.
    target = &AddLabel(group, "Target", 56, {Width * 1.5f, 70}, {0, -10});
    return group;
}

void GoalLooks::TakeSizeOf(GameObject& root, GameObject* group) {
    auto* rect = root.GetComponent<platform::RectTransform>();
    auto* groupRect = group ? group->GetComponent<platform::RectTransform>() : nullptr;
    if (rect && groupRect) rect->SizeDelta = groupRect->SizeDelta;
}

// A null object is ignored, so callers can pass parts that were not wired up.
void GoalLooks::SetShown(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

const platform::Sprite* GoalLooks::FindSprite(std::string_view name) {
    return UiBuilder::FindSprite(name);
}

}  // namespace chainfall
