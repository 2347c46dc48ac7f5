/*
 * Casts the dialog manager's current screen to LevelEndActions; no manager, no screen or another
 * screen gives null.
 */
#include "popups/level_end_actions.h"

#include "popups/dialog_host.h"
#include "popups/game_manager.h"

namespace chainfall {

LevelEndActions* CurrentLevelEndActions() {
    GameManager* manager = GameManager::Existing();
    return manager ? dynamic_cast<LevelEndActions*>(manager->GetScene()) : nullptr;
}

}  // namespace chainfall
