#pragma once

#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/math.h"

namespace chainfall::platform {
class GameObject;
class RectTransform;
class ScrollRect;
}  // namespace chainfall::platform

namespace chainfall {

class LevelAvatar;
class LevelButton;

// The scrolling strip of one map: its ground and scenery, the path, a button per level and the
// avatar, inside a view that shows only what lies within it. It knows where things are; what
// the buttons do is set by the screen.
class LevelMapWidget final : public platform::Behaviour {
public:
    int indexMap = 0;
    platform::ScrollRect* scrollRect = nullptr;
    platform::RectTransform* scrollView = nullptr;  // the strip, the scroll area's content
    std::vector<LevelButton*> buttons;              // by level, the map's first level first
    LevelAvatar* avatar = nullptr;

    int FirstLevel() const;
    // The button of a level of this map, else null.
    LevelButton* Button(int level) const;
    // Where the avatar stands on a level's button, in the strip's anchored positions.
    platform::Vec2 AvatarSpot(int level) const;
    // The way along the path from one level to another, as avatar spots.
    std::vector<platform::Vec2> AvatarPath(int fromLevel, int toLevel) const;
    // Scrolls at once so that the level's button is in the middle of the view, as far as the
    // strip allows.
    void CentreOn(int level);
    // The level whose button is nearest the middle of the view.
    int CentredLevel() const;
    // The level whose button the avatar is nearest to, also while it walks.
    int AvatarNear() const;
    // How far the strip's top is above the view's top.
    float ScrollOffset() const;
    float ViewHeight() const;

    // The view filling `area`, holding map `map` (0..5).
    static LevelMapWidget& Build(platform::GameObject& area, int map);

private:
    // The level of the map nearest a height above the strip's bottom.
    int LevelAtHeight(float fromBottom) const;
    void BuildGround();
    void BuildPath();
    void BuildButtons();
    platform::GameObject& Strip() const;
};

}  // namespace chainfall
