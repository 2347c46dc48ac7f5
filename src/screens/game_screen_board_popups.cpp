// The in-level screen's notice for a board that is about to be reshuffled.
#include "popups/no_more_move_popup.h"
#include "screens/game_screen.h"
#include "screens/game_screen_dialogs.h"

namespace chainfall {

void GameScreen::OpenNoMoreMovePopup() {
    ShowOverLockedBoard<NoMoreMovePopup>(NoMoreMovePopup::Path);
}

}  // namespace chainfall
