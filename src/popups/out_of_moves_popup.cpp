/*
 * Offers more moves for coins or a rewarded video, and turns the answer into a call on the current
 * LevelEndActions. OnShow resets the state and fills the texts from the configuration, Update runs
 * the free offer's countdown while isVideoReward is set, and the button handlers first ask Busy().
 * Paying and a finished video meet in _ContinueGame, while giving up opens the lose popup; both
 * ways close this one. The answered flag then stays set until the next OnShow, as the popup object
 * may be reused.
 */
#include "popups/out_of_moves_popup.h"

#include <algorithm>
#include <string>
#include <utility>

#include "art/sprite_names.h"
#include "board/game_configuration.h"
#include "platform/runtime/engine.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "popups/level_end_actions.h"
#include "popups/popup_looks.h"
#include "progress/coins_system.h"
#include "progress/game_config_source.h"
#include "widgets/ui_builder.h"

namespace chainfall {

using platform::GameObject;
using platform::Vec2;

namespace {

constexpr Vec2 PanelSize{940, 1240};

// Whole seconds left plus one, never above the count the offer opened with: the extra half
// second at the start would otherwise show 11 right after 10.
std::string FreeText(float secondsLeft) {
    // 10.5 gives 11 and is capped to 10, 9.0 still gives 10, 8.9 gives 9 and 0.4 gives 1. So the
    // first number stands for about a second and a half, and the text never reaches 0.
    const int shown = std::min(int(secondsLeft) + 1, OutOfMovesPopup::FreeOfferShownFrom);
    return "Free (" + std::to_string(shown) + ")";
}

}  // namespace

const GameConfiguration& OutOfMovesPopup::Config() const {
    return gameConfig ? *gameConfig : AuthoredGameConfiguration();
}

CoinsSystem& OutOfMovesPopup::Coins() const {
    return coinsSystem ? *coinsSystem : CoinsSystem::Shared();
}

void OutOfMovesPopup::OnShow(std::any shownData, std::function<void()> callback) {
    Popup::OnShow(std::move(shownData), std::move(callback));
    answered = adShowing = false;
    const int moves = Config().NumExtraMoves;
    if (numMovesText) numMovesText->Value = "+ " + std::to_string(moves);
    if (questionText) questionText->Value = "Add " + std::to_string(moves) + " moves to continue?";
    if (priceText) priceText->Value = std::to_string(Config().ExtraMovesCost);
    isVideoReward = PopupServices::IsRewardedReady();
    // A hide still running would go on shrinking the button and switch it off after the reset
    // below. The reset itself is needed because a finished hide leaves the scale at 0 and the
    // object inactive.
    hideTween.Kill();
    if (tranWatchFree) {
        tranWatchFree->GetTransform().LocalScale = {1, 1, 1};
        tranWatchFree->SetActive(isVideoReward);
    }
    timeWaitWatchVideo = FreeOfferSeconds;
    if (txtTimeFree) txtTimeFree->Value = FreeText(FreeOfferSeconds);
}

void OutOfMovesPopup::Update(float deltaTime) {
    // The flag is the countdown's switch: clearing it anywhere stops both the clock and the text.
    if (!isVideoReward) return;
    timeWaitWatchVideo -= deltaTime;
    // Runs once per showing, as the flag is cleared here. The time is held at 0, so the last text
    // is "Free (1)" while the button shrinks away.
    if (timeWaitWatchVideo <= 0) {
        isVideoReward = false;
        timeWaitWatchVideo = 0;
        HideTranWatch();
    }
    ShowTimeLeft();
}

void OutOfMovesPopup::ShowTimeLeft() {
    if (txtTimeFree) txtTimeFree->Value = FreeText(timeWaitWatchVideo);
}

void OutOfMovesPopup::OnHide() {
    // Keeps the countdown from running out, and starting the button's own hide, while the popup
    // closes.
    isVideoReward = false;
    Popup::OnHide();
}

void OutOfMovesPopup::OnDestroy() {
    hideTween.Kill();
    Popup::OnDestroy();
}

void OutOfMovesPopup::HideTranWatch() {
    platform::TweenManager* tweens = platform::Engine::Current().tweens;
    if (!tranWatchFree || !tweens) return;
    hideTween.Kill();
    platform::Transform& transform = tranWatchFree->GetTransform();
    // A punch of 0.1 seconds, a shrink of 0.2, and only then inactive; switching it off earlier
    // would cut the animation short.
    hideTween = tweens->CreateSequence()
                    .Append(tweens->PunchScale(transform, {0.1f, 0.1f, 0}, 0.1f, 10, 1))
                    .Append(tweens->Scale(transform, {0, 0, 1}, 0.2f))
                    .AppendCallback([this] { tranWatchFree->SetActive(false); });
}

void OutOfMovesPopup::OnWatchButtonPressed() {
    if (Busy() || !CurrentLevelEndActions()) return;
    adShowing = true;
    PopupServices::PlayButtonClick();
    PopupServices::ShowRewarded(alive.Guard([this](bool done) { DoneWatchCoutinue(done); }));
}

// A video that was not finished leaves answered unset, so the player can still pay or give up.
void OutOfMovesPopup::DoneWatchCoutinue(bool done) {
    adShowing = false;
    if (done) return _ContinueGame();
    isVideoReward = false;  // the free offer is gone with the video
    HideTranWatch();
}

// The coins are spent before the interstitial, so a second press while it shows finds the
// popup answered and cannot pay twice.
void OutOfMovesPopup::OnBuyButtonPressed() {
    LevelEndActions* actions = CurrentLevelEndActions();
    if (Busy() || !actions) return;
    const int cost = Config().ExtraMovesCost;
    // A balance equal to the cost is enough. The shop path leaves answered unset, so the player
    // can come back and buy.
    if (Coins().Coins() < cost) {
        PopupServices::PlayButtonClick();
        return actions->OpenCoinsPopup();
    }
    answered = true;
    Coins().SpendCoins(cost);
    PopupServices::Play("BuyCoinsButton");
    PopupServices::ShowInterstitial(alive.Guard([this] { _ContinueGame(); }));
}

void OutOfMovesPopup::_ContinueGame() {
    // Already set after a purchase, but the video path arrives here without it.
    answered = true;
    isVideoReward = false;
    if (LevelEndActions* actions = CurrentLevelEndActions()) actions->ContinueGame();
    OnCloseDialog();
}

void OutOfMovesPopup::OnQuitButtonPressed() {
    LevelEndActions* actions = CurrentLevelEndActions();
    if (Busy() || !actions) return;
    answered = true;
    isVideoReward = false;
    PopupServices::PlayButtonClick();
    actions->OpenLosePopup();
    OnCloseDialog();
}

void OutOfMovesPopup::Build(GameObject& root) {
    auto& popup = root.AddComponent<OutOfMovesPopup>();
    GameObject& panel = PopupLooks::BuildPanel(root, popup, PanelSize, "Out of Moves");
    platform::Image& badge =
        PopupLooks::AddArt(panel, "MovesBadge", sprite_names::MovesBadge, {300, 300}, {0, 300});
    popup.numMovesText = &UiBuilder::AddText(badge.Object(), "NumMoves", "+ 0", 96, {260, 140}, {0, 0});
    popup.numMovesText->Outline = true;
    popup.questionText =
        &PopupLooks::AddLabel(panel, "Question", "", PopupLooks::TextSize, {860, 90}, {0, 90});

    platform::Button& buy =
        PopupLooks::AddButton(panel, "OnBuyButtonPressed", "", sprite_names::Button, PopupLooks::WideButton,
                              {0, -100}, [&popup] { popup.OnBuyButtonPressed(); });
    PopupLooks::AddArt(buy.Object(), "Coin", sprite_names::Coin, {110, 110}, {-110, 8});
    // The button is built with an empty label, which then carries the price OnShow writes.
    popup.priceText = &PopupLooks::LabelOf(buy);
    popup.priceText->FontSize = 72;
    popup.priceText->Object().GetComponent<platform::RectTransform>()->SetAnchoredPosition({50, 8});

    platform::Button& watch =
        PopupLooks::AddButton(panel, "OnWatchButtonPressed", "", sprite_names::ButtonBlue,
                              PopupLooks::WideButton, {0, -310}, [&popup] { popup.OnWatchButtonPressed(); });
    popup.tranWatchFree = &watch.Object();
    PopupLooks::AddArt(watch.Object(), "Video", sprite_names::VideoIcon, {110, 110}, {-170, 8});
    popup.txtTimeFree = &PopupLooks::LabelOf(watch);
    popup.txtTimeFree->Object().GetComponent<platform::RectTransform>()->SetAnchoredPosition({55, 8});

    PopupLooks::AddButton(panel, "OnQuitButtonPressed", "Give up", sprite_names::ButtonOrange,
                          PopupLooks::HalfButton, {0, -490}, [&popup] { popup.OnQuitButtonPressed(); });
}

}  // namespace chainfall
