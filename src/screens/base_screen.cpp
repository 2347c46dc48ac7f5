/*
 * Announces a screen to the dialog manager when it is created and withdraws it when it is
 * destroyed.
 */
#include "screens/base_screen.h"

#include "popups/game_manager.h"

namespace chainfall {

void BaseScreen::Awake() {
    if (GameManager* manager = GameManager::Instance()) manager->setBaseScene(this);
}

void BaseScreen::OnDestroy() {
    if (GameManager* manager = GameManager::Existing()) manager->Forget(*this);
}

}  // namespace chainfall
