#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/graphics.h"
#include "popups/game_manager.h"
#include "popups/level_end_actions.h"
#include "popups/popup_test_support.h"
#include "progress/join_game_helper.h"
#include "screens/base_screen.h"
#include "screens/screen_layout.h"

namespace chainfall::screens_test {

// Stands in for the in-level screen: records what the popups ask of it, and leaves the scene
// for a restart or an exit as the real one does.
class FakeLevelScreen final : public BaseScreen, public LevelEndActions {
public:
    void ContinueGame() override { calls.push_back("ContinueGame"); }
    void OpenLosePopup() override { calls.push_back("OpenLosePopup"); }
    void ExitGame() override { Leave("ExitGame", "Level"); }
    void RestartGame() override { Leave("RestartGame", "Game"); }
    void OnSkipCompleteGame() override { calls.push_back("OnSkipCompleteGame"); }
    void OpenCoinsPopup() override { calls.push_back("OpenCoinsPopup"); }
    void PenalizePlayer() override { calls.push_back("PenalizePlayer"); }

    std::vector<std::string> calls;

private:
    void Leave(const char* call, const char* scene) {
        calls.push_back(call);
        GameManager::Instance()->OnLoadScene(scene);
    }
};

// The level popups over a fake in-level screen ("Game"), with the game's templates and test ads.
// "Level" and "SelectMap" are plain screens to leave to.
class LevelPopupsTest : public PopupTest {
protected:
    LevelPopupsTest() {
        runtime.RegisterScene("Game", [this](platform::Scene& scene) {
            screen = &ScreenLayout::Create<FakeLevelScreen>(scene);
        });
        for (const char* name : {"Level", "SelectMap"})
            runtime.RegisterScene(name,
                                  [](platform::Scene& scene) { ScreenLayout::Create<BaseScreen>(scene); });
        JoinGameHelper::level = 7;
    }
    void LoadScene(const char* name = "Game") { PopupTest::LoadScene(name); }
    static bool Shown(Popup& popup, const std::string& path) {
        platform::GameObject* object = popup.panel->FindChild(path);
        return object && object->ActiveInHierarchy();
    }
    int Calls(const std::string& call) const {
        return int(std::count(screen->calls.begin(), screen->calls.end(), call));
    }
    std::string Scene() const { return GameManager::Instance()->GetCurrentScene(); }
    int Coins() { return Prefs().GetInt(PrefKeys::NumCoins); }
    void SetCoins(int coins) { Prefs().SetInt(PrefKeys::NumCoins, coins); }

    FakeLevelScreen* screen = nullptr;
};

}  // namespace chainfall::screens_test
