// The in-level screen's restart and the dialogs the level asks for.
#include "board/board_data.h"
#include "platform/prefs/preferences.h"
#include "platform/runtime/engine.h"
#include "platform/services/ads_service.h"
#include "popups/confirmation_popup.h"
#include "popups/game_manager.h"
#include "popups/no_more_move_popup.h"
#include "progress/join_game_helper.h"
#include "progress/lives_system.h"
#include "screens/game_screen.h"
#include "screens/game_screen_dialogs.h"

namespace chainfall {

void GameScreen::RestartGame() {
    platform::Preferences* prefs = platform::Engine::Current().prefs;
    if (prefs && prefs->GetInt(PrefKeys::NumLives) > 0) {
        if (ads) ads->ShowInterstitial({});  // the restart does not wait for the ad
        ReloadLevel();
        return;
    }
    // No life to pay with: the level stays as it is, and the board opens again when the offer
    // of lives is gone (or at once, where there is none).
    ShowOverLockedBoard<Popup>("Popups/BuyLivesPopup");
}

void GameScreen::ReloadLevel() {
    PenalizePlayer();
    if (GameManager* manager = GameManager::Instance()) manager->OnLoadScene("Game");
}

void GameScreen::PenalizePlayer() {
    LivesSystem::RemoveLife(GameConfig);
}

void GameScreen::OpenRequestedDialogs() {
    LevelSession* session = Session();
    if (!session) return;
    for (LevelDialog dialog : session->TakeDialogRequests()) {
        switch (dialog) {
            case LevelDialog::NoMoreMoves:
                OpenNoMoreMovePopup();
                break;
            case LevelDialog::CantFindPossible:
                OpenCantFindPossible();
                break;
            case LevelDialog::BuyJelly:
                OpenBuyJellyPopup();
                break;
            case LevelDialog::Lose:
                OpenLosePopup();
                break;
            case LevelDialog::Won:
                OnPlayerWon();
                break;
            case LevelDialog::OutOfMoves:
                OnPlayerLost();
                break;
            case LevelDialog::AwardDone:
                OpenWinPopupAsync(WinPopupDelay);
                break;
        }
    }
}

void GameScreen::OpenNoMoreMovePopup() {
    ShowOverLockedBoard<NoMoreMovePopup>(NoMoreMovePopup::Path);
}

void GameScreen::OpenCantFindPossible() {
    auto* popup = ShowOverLockedBoard<ConfirmationPopup>("Popups/ConfirmationPopup");
    if (popup)
        popup->SetInfo("No possible", "Can't find possible move? \nDo you want restart level?",
                       [this] { ReloadLevel(); });
}

}  // namespace chainfall
