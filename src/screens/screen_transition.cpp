/*
 * Asks the GameManager, when there is one, to load `Scene`.
 */
#include "screens/screen_transition.h"

#include "popups/game_manager.h"

namespace chainfall {

void ScreenTransition::PerformTransition() {
    if (GameManager* manager = GameManager::Instance()) manager->OnLoadScene(Scene);
}

}  // namespace chainfall
