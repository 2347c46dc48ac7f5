#pragma once

#include <any>
#include <functional>

#include "platform/tween/tween.h"
#include "popups/end_game_popup.h"

namespace chainfall::platform {
class Button;
class CanvasGroup;
class GameObject;
}  // namespace chainfall::platform

namespace chainfall {

// The loss: score, goals, replay, and with a rewarded ad ready a replay with five extra moves.
// Rain falls from the end of its show until the end of its hide, or until it goes with its scene.
class LosePopup final : public EndGamePopup {
public:
    static constexpr const char* Path = "Popups/LosePopup";
    static constexpr const char* RainSound = "Rain";
    static constexpr float OfferFadeDelay = 3.0f;
    static constexpr float OfferFadeTime = 0.4f;

    platform::Button* btWatch = nullptr;
    platform::CanvasGroup* canReplay = nullptr;

    void OnShow(std::any data, std::function<void()> callback) override;
    void OnCompleteShow() override;
    void OnHide() override;
    void OnCompleteHide() override;
    void OnClickReplayAddMoves();
    void _DoneAdsReplay(bool done);

    bool IsOfferShown() const;

    // The template of "Popups/LosePopup".
    static void Build(platform::GameObject& root);

protected:
    void OnDestroy() override;

private:
    void ShowOffer(bool on);
    static void StopRain();

    platform::Sequence fadeSequence;
    bool adShowing = false;
};

}  // namespace chainfall
