#pragma once

#include <string>

#include "platform/scene/component.h"

namespace chainfall::platform {
class GameObject;
class Image;
class Text;
struct Sprite;
}  // namespace chainfall::platform

namespace chainfall {

// One reward as the reward screens show it: a picture and its amount ("x3").
class PowerupBoosterItem final : public platform::Component {
public:
    platform::Image* imgItem = nullptr;
    platform::Text* txtValue = nullptr;

    // The picture `spr`, and `prefix` followed by `value` in decimal.
    void ParseItem(const platform::Sprite* spr, int value, const std::string& prefix);

    // An item `size` wide and high under `parent`, its amount under its picture.
    static PowerupBoosterItem& Build(platform::GameObject& parent, float size);
};

}  // namespace chainfall
