#pragma once

#include <string>

#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "popups/game_manager.h"
#include "popups/popup_test_support.h"
#include "progress/check_for_free_lives.h"
#include "screens/base_screen.h"
#include "screens/screen_layout.h"

namespace chainfall::screens_test {

// A scene with a screen and the lives timer, the game's popup templates and test ads. The
// popups run on the authored configuration, as in the game.
class EconomyPopupsTest : public PopupTest {
protected:
    EconomyPopupsTest() {
        runtime.RegisterScene("A", [](platform::Scene& scene) {
            ScreenLayout::Create<BaseScreen>(scene);
            scene.CreateObject("FreeLives").AddComponent<CheckForFreeLives>();
        });
    }
    void LoadScene() { PopupTest::LoadScene("A"); }
};

}  // namespace chainfall::screens_test
