#pragma once

#include <array>
#include <functional>

#include "platform/scene/component.h"
#include "platform/scene/math.h"

namespace chainfall::platform {
class Animator;
class Button;
class GameObject;
class Image;
class Text;
struct Sprite;
}  // namespace chainfall::platform

namespace chainfall {

enum class LevelButtonState { Played, Current, Locked };

// One level on the level map: locked (greyed, a padlock, no number, cannot be pressed), current
// (larger, breathing) or played (its best stars under it); a gift waiting on it shows instead of
// its number. What a press does is the screen's business: it sets the two actions.
class LevelButton final : public platform::Behaviour {
public:
    static constexpr float CurrentScale = 1.2f;
    static constexpr platform::Vec2 Size{150, 150};

    int NumLevel = 0;
    const platform::Sprite* currentButtonSprite = nullptr;
    const platform::Sprite* playedButtonSprite = nullptr;
    const platform::Sprite* lockedButtonSprite = nullptr;
    const platform::Sprite* yellowStarSprite = nullptr;
    const platform::Sprite* greyStarSprite = nullptr;
    platform::Image* buttonImage = nullptr;
    platform::Text* numLevelText = nullptr;
    platform::Animator* animator = nullptr;
    std::array<platform::Image*, 3> stars{};
    platform::Image* sprGift = nullptr;
    platform::Button* button = nullptr;
    bool isLock = false;
    bool isGift = false;
    std::function<void(LevelButton&)> OnOpenGift;
    std::function<void(LevelButton&)> OnOpenLevel;

    // From the stored "next_level" (0 counts as 1).
    static LevelButtonState StateOf(int level, int nextLevel);
    LevelButtonState State() const { return state; }
    // The stars lit under a played level; 0 for the others.
    int ShownStars() const { return shownStars; }

    // Shows the level as the saved progress has it, with or without a gift.
    void ParseLevelButton(bool gift);
    // Locked: nothing. A gift: it opens. Otherwise the level.
    void OnButtonPressed();

    // A button named "OnLevel"{level} at `position` of `parent`.
    static LevelButton& Build(platform::GameObject& parent, int level, platform::Vec2 position);

private:
    void ShowStars(int earned);
    void Breathe(bool on);

    LevelButtonState state = LevelButtonState::Locked;
    int shownStars = 0;
};

}  // namespace chainfall
