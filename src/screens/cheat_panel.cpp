/*
 * Builds a panel with two buttons that move one level back or forward. A press reads the current
 * level from the progress store, shifts it by one and passes it to StartLevel, which starts only a
 * level that has a file.
 */
#include "screens/cheat_panel.h"

#include <string>

#include "art/sprite_names.h"
#include "board/file_utils.h"
#include "platform/scene/game_object.h"
#include "popups/game_manager.h"
#include "popups/popup_looks.h"
#include "progress/join_game_helper.h"
#include "widgets/ui_builder.h"

namespace chainfall {

CheatPanel& CheatPanel::Build(platform::GameObject& parent) {
    platform::GameObject& object = parent.CreateChild("CheatPanel");
    UiBuilder::AddRect(object, {700, 150}, {0, -640});
    // The button callbacks hold this panel by reference; the buttons are children of its own
    // object.
    auto& panel = object.AddComponent<CheatPanel>();
    PopupLooks::AddButton(object, "_OnClickPrev", "Prev", sprite_names::ButtonBlue, {320, 140}, {-180, 0},
                          [&panel] { panel._OnClickPrev(); });
    PopupLooks::AddButton(object, "_OnClickNext", "Next", sprite_names::ButtonBlue, {320, 140}, {180, 0},
                          [&panel] { panel._OnClickNext(); });
    return panel;
}

void CheatPanel::OnEnable() {
    Object().SetActive(false);
}

void CheatPanel::_OnClickPrev() {
    StartLevel(JoinGameHelper::GetLevel() - 1);
}

void CheatPanel::_OnClickNext() {
    StartLevel(JoinGameHelper::GetLevel() + 1);
}

// Level 0 or one past the last would open a level scene with nothing to play.
void CheatPanel::StartLevel(int level) {
    if (level < 1 || !FileUtils::FileExists("Levels/" + std::to_string(level))) return;
    // The progress store is told the level before the scene load is asked for. Without a manager
    // the level is still started there, but no scene is loaded.
    JoinGameHelper::StartLevel(level);
    if (GameManager* manager = GameManager::Instance()) manager->OnLoadScene("Game");
}

}  // namespace chainfall
