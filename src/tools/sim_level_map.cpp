/*
 * Turns the level map on screen into JSON by reading the widget, its buttons and its avatar, so it
 * reports what is shown and not what is saved. A value that does not apply at the moment is null.
 */
#include "tools/sim_level_map.h"

#include <string>

#include "platform/scene/game_object.h"
#include "screens/level_screen.h"
#include "widgets/level_avatar.h"
#include "widgets/level_button.h"
#include "widgets/level_map_widget.h"

namespace chainfall {

nlohmann::ordered_json SimLevelMap() {
    const LevelScreen* screen = LevelScreen::Current();
    // One null check covers both a missing screen and a screen without a map.
    const LevelMapWidget* map = screen ? screen->levelMap : nullptr;
    if (!map) return nullptr;
    nlohmann::ordered_json gifts = nlohmann::ordered_json::array(), stars = nlohmann::ordered_json::object();
    // 0 marks that no button is the current one, and becomes null in the output.
    int current = 0;
    for (const LevelButton* button : map->buttons) {
        if (button->isGift) gifts.push_back(button->NumLevel);
        if (button->State() == LevelButtonState::Current) current = button->NumLevel;
        if (button->ShownStars() > 0) stars[std::to_string(button->NumLevel)] = button->ShownStars();
    }
    const LevelAvatar* avatar = map->avatar;
    // False also when there is no avatar, which is what lets the "walking" line below use the
    // pointer without a check of its own.
    const bool onMap = avatar && avatar->Object().ActiveSelf();
    nlohmann::ordered_json out;
    out["map"] = map->indexMap;
    out["first"] = map->FirstLevel();
    out["current"] = current ? nlohmann::ordered_json(current) : nlohmann::ordered_json(nullptr);
    out["centred"] = map->CentredLevel();
    out["scroll"] = map->ScrollOffset();
    out["avatar"] = onMap ? nlohmann::ordered_json(screen->AvatarLevel()) : nlohmann::ordered_json(nullptr);
    out["avatarNear"] = onMap ? nlohmann::ordered_json(map->AvatarNear()) : nlohmann::ordered_json(nullptr);
    out["walking"] = onMap && avatar->Walking();
    out["gifts"] = gifts;
    out["stars"] = stars;
    return out;
}

}  // namespace chainfall
