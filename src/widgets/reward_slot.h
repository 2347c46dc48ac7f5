#pragma once

#include <string>
#include <string_view>

#include "board/game_configuration.h"
#include "platform/scene/math.h"

namespace chainfall::platform {
class GameObject;
class Image;
class Text;
}  // namespace chainfall::platform

namespace chainfall {

// One reward on screen: its picture and its amount ("x2", or "150" without a prefix).
struct RewardSlot {
    platform::GameObject* root = nullptr;
    platform::Image* image = nullptr;
    platform::Text* amount = nullptr;

    void Show(const PowerupItemConfig& item, std::string_view prefix);

    // The picture of a reward of `type`; coins for anything that is no powerup.
    static std::string_view SpriteName(PowerupType type);
    // A slot under `parent`: the picture with the amount written over its lower edge.
    static RewardSlot Build(platform::GameObject& parent, const std::string& name, float size,
                            platform::Vec2 position);
};

}  // namespace chainfall
