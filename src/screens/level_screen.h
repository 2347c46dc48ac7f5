#pragma once

#include "platform/tween/tween.h"
#include "screens/base_screen.h"

namespace chainfall::platform {
class Scene;
}

namespace chainfall {

class LevelButton;
class LevelMapWidget;

// The level map of one map ("Level"): the hundred levels of the map along a path, the avatar on
// the player's level, gifts on every seventh level ahead. On arrival the map shows the level to
// play next in the middle; coming back from a level the avatar walks on to it, and then its
// start popup opens by itself. The back key does what its back button does.
class LevelScreen final : public BaseScreen {
public:
    static constexpr float WalkDelay = 0.5f;         // from the map shown to the avatar's first step
    static constexpr float WalkTime = 1;             // from the level played to the next one
    static constexpr float SecondsPerLevel = 0.25f;  // a walk to a level the player taps, at most WalkTime
    static constexpr int GiftEvery = 7;
    static constexpr int LastMap = 5;

    LevelMapWidget* levelMap = nullptr;
    int indexMap = 0;

    // The screen of the running scene when it is the level map.
    static LevelScreen* Current();

    // Loads "SelectMap".
    void OnClickBack();
    // Without lives the lives offer opens; a level that exists opens its start popup; any other
    // an alert.
    void SelectLevel(int level);
    // The avatar walks to the level's button, then the level is selected.
    void MoveToLevel(int level);
    // A gift's reward opens in the reward popup; the gift leaves the button once it is credited.
    void OpenGift(LevelButton& button);
    void OpenLevel(LevelButton& button);

    int TargetLevel() const { return targetLevel; }
    // The level the avatar stands on or walks to; 0 when it is not on this map.
    int AvatarLevel() const { return avatarLevel; }

    // The "Level" scene: the map of JoinGameHelper::map, lives and coins, free coins for an ad
    // and the way back.
    static void BuildScene(platform::Scene& scene);

protected:
    // The menu music plays and the banner of the level in play goes while the map is shown.
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update(float deltaTime) override;
    void OnDestroy() override;

private:
    void ParseButtons(int current);
    void PlaceAvatar(int current);
    // After a moment the avatar walks from the level played to the next, whose start popup opens.
    void WalkOn(int from, int to);
    void SelectUnlessPopupOpen(int level);

    int targetLevel = 1;
    int avatarLevel = 0;
    platform::Sequence walkTask;
};

}  // namespace chainfall
