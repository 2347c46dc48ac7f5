#pragma once

#include <string>

#include "platform/scene/game_object.h"
#include "platform/services/fake_ads_service.h"
#include "platform/ui/graphics.h"
#include "popups/game_manager.h"
#include "popups/popup_registry.h"
#include "progress/ads_provider.h"
#include "screens/screens_test_support.h"

namespace chainfall::screens_test {

// The game's managers and popup templates with test ads; each fixture registers its scenes.
class PopupTest : public RuntimeTest {
protected:
    PopupTest() {
        AddManagers();
        PopupRegistry::RegisterAll(runtime.Prefabs());
        AdsProvider::Set(&ads);
    }
    ~PopupTest() override { AdsProvider::Set(nullptr); }

    void LoadScene(const char* name) {
        runtime.LoadScene(name);
        runtime.Step();
    }
    // The popup at `path`, shown and past its show animation.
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
