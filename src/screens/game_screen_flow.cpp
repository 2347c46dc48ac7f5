// The in-level screen's restart and the entry points of the end of a level.
#include "board/board_data.h"
#include "platform/ecs/entity_manager.h"
#include "platform/prefs/preferences.h"
#include "platform/runtime/engine.h"
#include "platform/services/ads_service.h"
#include "popups/confirmation_popup.h"
#include "progress/join_game_helper.h"
#include "progress/lives_system.h"
#include "popups/game_manager.h"
#include "screens/game_screen.h"
#include "screens/game_screen_dialogs.h"
#include "systems/level_creation_system.h"
#include "systems/player_input_system.h"
#include "systems/suggestion_hint.h"

namespace chainfall {

void GameScreen::RestartGame() {
    platform::Preferences* prefs = platform::Engine::Current().prefs;
    if (prefs && prefs->GetInt(PrefKeys::NumLives) > 0) {
        if (ads) ads->ShowInterstitial({});  // the restart does not wait for the ad
        _RestartGame();
        return;
    }
    OpenPopupAndLockInput();
    if (GameManager* manager = GameManager::Instance()) manager->OnShowDialog<Popup>("Popups/BuyLivesPopup");
}

void GameScreen::_RestartGame() {
    PenalizePlayer();
    if (GameManager* manager = GameManager::Instance()) manager->OnLoadScene("Game");
}

void GameScreen::PenalizePlayer() { LivesSystem::RemoveLife(GameConfig); }

void GameScreen::OnPlayerWon() {
    if (::chainfall::GameState::IsPlayerWon || ::chainfall::GameState::IsPlayingEndGameSequence) return;
    ::chainfall::GameState::IsPlayerWon = true;
    ::chainfall::GameState::SuggestSequence.Kill();
    OpenPopupAndLockInput();
    SuggestionHint::Remove();
}

void GameScreen::OnPlayerLost() {
    if (playerLost) return;
    playerLost = true;
    if (PlayerInputSystem* input = InputSystem()) input->LockInput();
    SuggestionHint::Remove();
}

void GameScreen::AdvanceEndGameSequence() {
    ::chainfall::GameState::IsPlayingEndGameSequence = true;
    LevelCreationSystem* creation = LevelCreation();
    platform::EntityManager* entities = EntityMgr();
    if (creation && entities) {
        for (platform::Entity tile : creation->TileEntities) {
            if (!entities->HasComponent<BoosterData>(tile)) continue;
            // Already armed: its blast is on the way and the next settle comes back here.
            if (entities->HasComponent<PendingBoosterData>(tile)) return;
            entities->AddComponentData(tile, PendingBoosterData{});
            entities->CreateEntity(ResolveBoostersData{});
            return;
        }
    }
    ::chainfall::GameState::IsPlayingEndGameSequence = false;
}

void GameScreen::OpenCantFindPossible() {
    if (::chainfall::GameState::IsPopupNoPossible) return;
    ::chainfall::GameState::IsPopupNoPossible = true;
    auto* popup = ShowOverLockedBoard<ConfirmationPopup>("Popups/ConfirmationPopup");
    if (popup)
        popup->SetInfo("No possible", "Can't find possible move? \nDo you want restart level?",
                       [this] { _RestartGame(); });
}

}  // namespace chainfall
