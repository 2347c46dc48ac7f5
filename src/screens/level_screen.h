#pragma once

#include "platform/tween/tween.h"
#include "screens/base_screen.h"

namespace chainfall::platform {
class Scene;
}

namespace chainfall {

// The level map of one map ("Level"): the button of the level to play next, whose start popup
// opens by itself a moment after the map is shown. The back key does what its back button does.
class LevelScreen final : public BaseScreen {
public:
    static constexpr float SelectDelay = 0.5f;  // from the map shown to the start popup

    // Loads "SelectMap".
    void OnClickBack();
    // Without lives the lives offer opens; a level that exists opens its start popup; any other
    // an alert.
    void SelectLevel(int level);

    // The "Level" scene: its title, lives and coins, free coins for an ad, the next level's button
    // and the way back.
    static void BuildScene(platform::Scene& scene);

protected:
    void Start() override;
    void Update(float deltaTime) override;
    void OnDestroy() override;

private:
    int targetLevel = 1;
    platform::Sequence selectTask;
};

}  // namespace chainfall
