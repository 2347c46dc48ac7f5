#pragma once

// The in-level screen's way of opening a popup over the board; included by its own files only.
#include "popups/game_manager.h"
#include "screens/game_screen.h"

namespace chainfall {

template <class T>
T* GameScreen::ShowOverLockedBoard(const char* path) {
    OpenPopupAndLockInput();
    GameManager* manager = GameManager::Instance();
    T* popup = manager ? manager->OnShowDialog<T>(path) : nullptr;
    if (!popup) {
        ClosePopupAndUnlockInput();
        return nullptr;
    }
    popup->SetActionClose([this] { ClosePopupAndUnlockInput(); });
    return popup;
}

}  // namespace chainfall
