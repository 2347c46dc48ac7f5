#pragma once

#include <string_view>

#include "platform/scene/math.h"

namespace chainfall::platform {
class GameObject;
class Image;
class Text;
struct Sprite;
}  // namespace chainfall::platform

namespace chainfall {

// The pieces every goal display is built from (the in-level goal widgets and the goal lines of
// the popups), so that a goal looks the same wherever it is shown. Sizes in canvas units.
struct GoalLooks {
    static constexpr float Width = 180;
    static constexpr float Height = 200;
    static constexpr platform::Vec2 IconPosition{0, 28};
    static constexpr float IconSize = 112;
    static constexpr platform::Vec2 AmountPosition{0, -68};
    static constexpr platform::Vec2 ActionPosition{0, 132};  // over the picture, in the popups

    // An empty child with a rectangle.
    static platform::GameObject& AddGroup(platform::GameObject& parent, const char* name, platform::Vec2 size,
                                          platform::Vec2 position = {});
    static platform::Text& AddLabel(platform::GameObject& parent, const char* name, float fontSize,
                                    platform::Vec2 size, platform::Vec2 position);
    // A picture that lets touches through to what lies below.
    static platform::Image& AddPicture(platform::GameObject& parent, const char* name, platform::Vec2 size,
                                       platform::Vec2 position, const platform::Sprite* sprite = nullptr);
    // The goal's icon on its light plate; returns the icon.
    static platform::Image& AddIcon(platform::GameObject& parent);
    static platform::Image& AddMark(platform::GameObject& parent, std::string_view sprite,
                                    platform::Vec2 position);
    // The score goal's part: a caption and the target.
    static platform::GameObject& AddScoreGroup(platform::GameObject& root, platform::Text*& target);
    // The score group is wider than an icon; the item takes its size so a row spaces it right.
    static void TakeSizeOf(platform::GameObject& root, platform::GameObject* group);
    static void SetShown(platform::GameObject* object, bool shown);
    static const platform::Sprite* FindSprite(std::string_view name);
};

}  // namespace chainfall
