#pragma once

#include <string>

#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/services/fake_ads_service.h"
#include "platform/ui/graphics.h"
#include "popups/game_manager.h"
#include "popups/popup_registry.h"
#include "progress/ads_provider.h"
#include "progress/check_for_free_lives.h"
#include "screens/base_screen.h"
#include "screens/screen_layout.h"
#include "screens/screens_test_support.h"

namespace chainfall::screens_test {

// A scene with a screen and the lives timer, the game's popup templates and test ads. The
// popups run on the authored configuration, as in the game.
class EconomyPopupsTest : public RuntimeTest {
protected:
    EconomyPopupsTest() {
        AddManagers();
        PopupRegistry::RegisterAll(runtime.Prefabs());
        AdsProvider::Set(&ads);
        runtime.RegisterScene("A", [](platform::Scene& scene) {
            ScreenLayout::Create<BaseScreen>(scene);
            scene.CreateObject("FreeLives").AddComponent<CheckForFreeLives>();
        });
    }
    ~EconomyPopupsTest() override { AdsProvider::Set(nullptr); }

    void LoadScene() {
        runtime.LoadScene("A");
        runtime.Step();
    }
    template <class T>
    T& Show(const char* path) {
        T* popup = GameManager::Instance()->OnShowDialog<T>(path);
        EXPECT_NE(popup, nullptr) << path;
        Run(0.3f);
        return *popup;
    }
    template <class T>
    bool IsOpen() const {
        return GameManager::Instance()->IsDialog<T>();
    }
    // Presses a button of the popup by its path under the panel, as a touch would.
    static void Press(Popup& popup, const std::string& path) {
        platform::GameObject* button = popup.panel->FindChild(path);
        ASSERT_NE(button, nullptr) << path;
        button->GetComponent<platform::Button>()->Click();
    }
    platform::Preferences& Prefs() { return runtime.Prefs(); }

    platform::FakeAdsService ads;
};

}  // namespace chainfall::screens_test
