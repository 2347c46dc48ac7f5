#pragma once

#include "popups/popup.h"

namespace chainfall {

// Shown for a map this version of the game does not have yet: the store page has the update.
class OpenMapLockPopup final : public Popup {
public:
    static constexpr const char* Path = "Popups/OpenMapLockPopup";

    void OnClickUpdate();

    // The template of "Popups/OpenMapLockPopup".
    static void Build(platform::GameObject& root);
};

}  // namespace chainfall
