#pragma once

#include <array>
#include <functional>

#include "platform/scene/component.h"
#include "platform/tween/tween.h"

namespace chainfall::platform {
class GameObject;
class Image;
class Text;
struct Sprite;
}  // namespace chainfall::platform

namespace chainfall {

// One map's island on the map screen, showing whether the map is locked, the player's current
// one (with how far into it they are) or completed (with its stars).
class SelectMapButton final : public platform::Behaviour {
public:
    enum class Look { Locked, Current, Completed };

    int map = 0;
    platform::GameObject* tranLock = nullptr;
    platform::GameObject* tranUnlock = nullptr;
    platform::GameObject* tranStar = nullptr;
    platform::Text* txtLevel = nullptr;
    const platform::Sprite* onStarSprite = nullptr;
    const platform::Sprite* offStarSprite = nullptr;
    std::array<platform::Image*, 3> imgStars{};
    platform::Image* island = nullptr;
    std::function<void(int map)> onSelect;  // a map that may be opened, or one still to come
    std::function<void()> onLocked;         // a map the player has not reached

    Look Shown() const { return shown; }
    // Reads the progress and shows the map's state.
    void Refresh();
    void OnClickMap();

protected:
    void OnEnable() override { Refresh(); }
    void OnDisable() override { anim.Kill(); }

private:
    void ShowLocked();
    void ShowCurrent(int nextLevel);
    void ShowCompleted();

    Look shown = Look::Locked;
    platform::Tween anim;  // the current map's marker bobs
};

}  // namespace chainfall
