#pragma once

#include <any>
#include <array>
#include <functional>
#include <vector>

#include "platform/scene/object_template.h"
#include "popups/popup.h"
#include "popups/popup_services.h"

namespace chainfall::platform {
class Button;
class GameObject;
class Image;
class Text;
struct Sprite;
}  // namespace chainfall::platform

namespace chainfall {

class GoalItem;
class TileSpriteList;
struct LevelData;

// The level map's offer to play a level: its number, best stars and goals, play, and from
// level 4 on, with a rewarded ad ready, play with five extra moves after the video. It draws
// the colours the attempt will use, so random-colour goals show the colours played.
class StartGamePopup final : public Popup {
public:
    static constexpr const char* Path = "Popups/StartGamePopup";
    static constexpr int FirstLevelWithOffer = 4;

    const TileSpriteList* tileSprites = nullptr;  // found in (or made for) the popup's scene when not set
    platform::Text* levelText = nullptr;
    std::array<const platform::Sprite*, 3> enabledStarSprites{};
    std::array<const platform::Sprite*, 3> disabledStarSprites{};
    std::array<platform::Image*, 3> starImages{};
    platform::ObjectTemplate goalTemplate;
    platform::GameObject* goalGroup = nullptr;
    platform::Button* playButton = nullptr;  // the one of the group shown
    platform::GameObject* tranPlayAds = nullptr;
    platform::GameObject* tranPlayNoAds = nullptr;
    int numLevel = 0;

    void LoadLevelData(const LevelData& level);
    void OnPlayButtonPressed();
    void _StartLevel();
    void OnAdd5MovesAndPlay();
    void DoneVideoAdd5Moves(bool done);
    void OnCompleteHide() override;

    bool IsOfferShown() const;
    const std::vector<GoalItem*>& Items() const { return items; }

    // The template of "Popups/StartGamePopup".
    static void Build(platform::GameObject& root);

private:
    const TileSpriteList* TileSprites();
    void ShowOffer();
    void ShowStars();
    void ClearItems();

    std::vector<GoalItem*> items;
    bool starting = false;  // a start is on its way: no second one
    AliveToken alive;
};

}  // namespace chainfall
