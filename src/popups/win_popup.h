#pragma once

#include <any>
#include <array>
#include <functional>

#include "platform/tween/tween.h"
#include "popups/end_game_popup.h"

namespace chainfall::platform {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Text;
struct Sprite;
}  // namespace chainfall::platform

namespace chainfall {

class CoinsSystem;
class StarParticles;
struct GameConfiguration;

// The win: stars, score, goals and the coin reward, credited as soon as it is set. From level 6
// on, with a rewarded ad ready, a video raises the reward to coinWatch, once.
class WinPopup final : public EndGamePopup {
public:
    static constexpr const char* Path = "Popups/WinPopup";
    static constexpr int FirstLevelWithOffer = 6;
    static constexpr float OfferFadeDelay = 3.0f;  // seconds before canNext starts to appear
    static constexpr float OfferFadeTime = 0.4f;
    static constexpr int WatchMultiplier = 4;

    std::array<platform::Image*, 3> stars{};
    std::array<StarParticles*, 3> starParticles{};
    std::array<const platform::Sprite*, 3> enabledStarSprites{};
    std::array<const platform::Sprite*, 3> disabledStarSprites{};
    const GameConfiguration* gameConfig = nullptr;  // none: the authored configuration
    CoinsSystem* coinsSystem = nullptr;             // none: the shared one
    int coin = 0;
    int coinWatch = 0;
    platform::Text* txtCoin = nullptr;
    platform::Text* txtAddCoin = nullptr;
    platform::CanvasGroup* canNext = nullptr;
    platform::Button* btAddCoin = nullptr;

    void OnShow(std::any data, std::function<void()> callback) override;
    void OnHide() override;
    void SetStars(int starCount);
    // Shows what the win pays and credits the part of it not credited before (the screen may
    // have credited some as the level was won). A second call within one showing is ignored: a
    // win pays once.
    void SetCoin(int coins, int creditedBefore = 0);
    void OnNextButton();
    void NextLevel();
    void OnClickDoubleCoin();
    void OnClickDoubleCoinAndNext();
    void _DoubleCoin(bool done);
    void _DoubleCoinAndNext(bool done);

    bool IsOfferShown() const;

    // The template of "Popups/WinPopup".
    static void Build(platform::GameObject& root);

protected:
    void OnDestroy() override;

private:
    const GameConfiguration& Config() const;
    CoinsSystem& Coins() const;
    bool OfferOn() const;
    void ShowOffer(bool on, bool fadeIn);
    void ShowCoin();
    bool CanAskForVideo() const { return !adShowing && !extraTaken; }

    platform::Sequence fadeSequence;
    bool credited = false;
    bool extraTaken = false;
    bool adShowing = false;
};

}  // namespace chainfall
