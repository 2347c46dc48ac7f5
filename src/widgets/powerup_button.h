#pragma once

#include <functional>
#include <string>

#include "board/board_enums.h"
#include "platform/scene/component.h"

namespace chainfall::platform {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
struct Sprite;
}  // namespace chainfall::platform

namespace chainfall {

// One tool's button on the powerup bar: its picture, the stock in a bubble (a "+" when there is
// none, to buy more), and a locked look without picture or pressable part where the level does
// not allow the tool.
class PowerupButton final : public platform::Component {
public:
    static constexpr float BubbleHeight = 85;
    static constexpr float BubbleWidthPerDigit = 40;

    PowerupType powerupType = PowerupType::Crusher;
    platform::Image* bgImage = nullptr;
    const platform::Sprite* bgSprite = nullptr;
    const platform::Sprite* lockedSprite = nullptr;
    platform::Image* powerupImage = nullptr;
    platform::GameObject* more = nullptr;
    platform::Button* button = nullptr;
    platform::Text* amountText = nullptr;
    platform::RectTransform* rectBubble = nullptr;
    bool isAvailable = false;

    void Initialize(const platform::Sprite* sprite, bool available);
    // Shows the state: locked, or the picture with the stock as it is stored.
    void LoadUI();
    // The stock shown: the number, or the buy-more mark when it is 0 or less.
    void UpdateAmount(int newAmount);
    void OnHightLight(bool isOn);
    bool IsLocked() const { return !isAvailable; }
    // What the bubble shows: the number, or "+" for none.
    std::string Shown() const;
    // 85 for one digit, 40 more for each further digit.
    static float BubbleWidth(int amount);

    // The button of `type`, its pressable part named `handler` (the sim's button name rule).
    static PowerupButton& Build(platform::GameObject& parent, PowerupType type, const std::string& handler,
                                std::function<void()> onPressed);
};

}  // namespace chainfall
