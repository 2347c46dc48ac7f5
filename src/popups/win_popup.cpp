/*
 * Shows a won level's stars and coins, pays the reward and leads on to the next level. OnShow
 * resets everything to fully lit and unpaid, so SetStars and SetCoin have to follow it. A rewarded
 * video tops the payment up to coinWatch, asked for by the button beside the coins or by the one
 * that also moves on. credited and extraTaken keep each payment from happening twice in a showing,
 * adShowing blocks a second video request, and leaving marks that an exit is under way.
 */
#include "popups/win_popup.h"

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
#include "popups/game_manager.h"
#include "popups/level_end_actions.h"
#include "popups/popup_looks.h"
#include "progress/coins_system.h"
#include "progress/game_config_source.h"
#include "progress/join_game_helper.h"
#include "widgets/star_widget.h"
#include "widgets/ui_builder.h"

namespace chainfall {

using platform::GameObject;
using platform::Vec2;

namespace {

constexpr Vec2 PanelSize{960, 1500};

// Takes null, so parts a popup was built without are skipped.
void SetShown(platform::Component* component, bool shown) {
    if (component) component->Object().SetActive(shown);
}

}  // namespace

const GameConfiguration& WinPopup::Config() const {
    return gameConfig ? *gameConfig : AuthoredGameConfiguration();
}

CoinsSystem& WinPopup::Coins() const {
    return coinsSystem ? *coinsSystem : CoinsSystem::Shared();
}

// Every showing starts as the template does: all stars lit and sparkling, nothing credited.
void WinPopup::OnShow(std::any shownData, std::function<void()> callback) {
    EndGamePopup::OnShow(std::move(shownData), std::move(callback));
    for (size_t i = 0; i < stars.size(); ++i) {
        if (stars[i]) stars[i]->sprite = enabledStarSprites[i];
        SetShown(starParticles[i], true);
        if (starParticles[i]) starParticles[i]->Play();
    }
    // Cleared for each showing, or a second win on the same popup would be neither paid nor
    // offered a video.
    credited = extraTaken = adShowing = false;
    coin = coinWatch = 0;
    ShowOffer(OfferOn(), true);
}

void WinPopup::OnHide() {
    // The delayed step reaches canNext through this and must not fire once the popup is hidden.
    fadeSequence.Kill();
    EndGamePopup::OnHide();
}

void WinPopup::OnDestroy() {
    fadeSequence.Kill();
    EndGamePopup::OnDestroy();
}

bool WinPopup::OfferOn() const {
    // Both must hold: at level 5 a ready video changes nothing, at level 6 it brings the offer.
    return PopupServices::IsRewardedReady() && JoinGameHelper::GetLevel() >= FirstLevelWithOffer;
}

bool WinPopup::IsOfferShown() const {
    return btAddCoin && btAddCoin->Object().ActiveSelf();
}

// Shows or hides both offer buttons. With fadeIn, canNext starts transparent and deaf to taps,
// turns clickable after 3 seconds and is fully visible 0.4 seconds later. Without it, the group is
// there at once.
void WinPopup::ShowOffer(bool on, bool fadeIn) {
    // A delay left from an earlier call would otherwise act on the group after it has been set up
    // anew.
    fadeSequence.Kill();
    SetShown(canNext, on);
    SetShown(btAddCoin, on);
    if (!canNext) return;
    canNext->Alpha = on && fadeIn ? 0.f : 1.f;
    canNext->Interactable = !(on && fadeIn);
    platform::TweenManager* tweens = platform::Engine::Current().tweens;
    if (!on || !fadeIn || !tweens) return;
    fadeSequence = tweens->Delay(OfferFadeDelay, [this, tweens] {
        canNext->Interactable = true;
        tweens->Fade(*canNext, 1, OfferFadeTime);
    });
}

// Darkens the stars from starCount on: 2 darkens the third, 0 or less all three, 3 or more none.
// It never lights one, so a higher count later in the same showing changes nothing.
void WinPopup::SetStars(int starCount) {
    for (int i = std::max(starCount, 0); i < int(stars.size()); ++i) {
        if (stars[size_t(i)]) stars[size_t(i)]->sprite = disabledStarSprites[size_t(i)];
        SetShown(starParticles[size_t(i)], false);
    }
}

void WinPopup::SetCoin(int coins, int creditedBefore) {
    if (credited) return;
    credited = true;
    // With 30 coins, 10 of them credited before, and RewardedAdCoins at 50: coin is 30, coinWatch
    // is the larger of 120 and 50, and 20 coins go to the balance.
    coin = std::max(coins, 0);
    coinWatch = std::max(WatchMultiplier * coin, Config().RewardedAdCoins);
    ShowCoin();
    // Names the whole reward after a video, not the difference: "+120" in that example, of which
    // _DoubleCoin pays 90.
    if (txtAddCoin) txtAddCoin->Value = "+" + std::to_string(coinWatch);
    // A negative creditedBefore counts as zero and cannot raise the payment above coin. If as much
    // or more was credited already, nothing is paid and nothing taken back.
    if (coin > creditedBefore) Coins().BuyCoins(coin - std::max(creditedBefore, 0));
}

void WinPopup::ShowCoin() {
    if (txtCoin) txtCoin->Value = "+ " + std::to_string(coin);
}

void WinPopup::OnNextButton() {
    if (!CanLeave()) return;
    // Set before the interstitial, as NextLevel waits for its callback and the popup can still be
    // tapped until then.
    leaving = true;
    PopupServices::PlayButtonClick();
    PopupServices::ShowInterstitial(alive.Guard([this] { NextLevel(); }));
}

void WinPopup::NextLevel() {
    // The level advances first, so IsEndMap is asked about the new position.
    JoinGameHelper::NextLevel();
    if (JoinGameHelper::IsEndMap()) {
        if (GameManager* manager = GameManager::Instance()) manager->OnLoadScene("SelectMap");
    } else if (LevelEndActions* actions = CurrentLevelEndActions()) {
        actions->ExitGame();
    }
}

void WinPopup::OnClickDoubleCoin() {
    // Refused while leaving, but this video does not set leaving itself: the popup stays open
    // afterwards.
    if (!CanAskForVideo() || leaving) return;
    adShowing = true;
    PopupServices::PlayButtonClick();
    PopupServices::ShowRewarded(alive.Guard([this](bool done) { _DoubleCoin(done); }));
}

void WinPopup::OnClickDoubleCoinAndNext() {
    if (!CanAskForVideo() || !CanLeave()) return;
    // leaving is not set yet: if the video is broken off, the player must still be able to pick
    // another way out.
    adShowing = true;
    PopupServices::PlayButtonClick();
    PopupServices::ShowRewarded(alive.Guard([this](bool done) { _DoubleCoinAndNext(done); }));
}

// The offer is spent once watched: both of its buttons go.
void WinPopup::_DoubleCoin(bool done) {
    adShowing = false;
    // Not watched to the end: the offer is shown again without the fade, provided a video is
    // ready.
    if (!done) return ShowOffer(OfferOn() && !extraTaken, false);
    if (extraTaken) return;
    extraTaken = true;
    // SetCoin has already credited coin, so only the difference is paid: 120 - 30 = 90. The coin
    // text then shows the new total.
    Coins().BuyCoins(std::max(coinWatch - coin, 0));
    coin = std::max(coin, coinWatch);
    ShowCoin();
    ShowOffer(false, false);
}

void WinPopup::_DoubleCoinAndNext(bool done) {
    // Pays first, through the same once-only path, and then moves on without an interstitial after
    // the video.
    _DoubleCoin(done);
    if (!done || !CanLeave()) return;
    leaving = true;
    NextLevel();
}

void WinPopup::Build(GameObject& root) {
    auto& popup = root.AddComponent<WinPopup>();
    GameObject& panel = PopupLooks::BuildPanel(root, popup, PanelSize, "Level Complete!");
    const std::array<Vec2, 3> starAt = {Vec2{-260, 430}, Vec2{0, 480}, Vec2{260, 430}};
    for (size_t i = 0; i < starAt.size(); ++i) {
        StarWidget& star =
            StarWidget::Build(panel, ("Star" + std::to_string(i + 1)).c_str(), i == 1 ? 260 : 210);
        star.Object().GetComponent<platform::RectTransform>()->SetAnchoredPosition(starAt[i]);
        popup.stars[i] = star.StarImage();
        popup.starParticles[i] = star.particles;
        popup.enabledStarSprites[i] = PopupLooks::FindSprite(sprite_names::StarOn);
        popup.disabledStarSprites[i] = PopupLooks::FindSprite(sprite_names::StarOff);
    }
    BuildCommonParts(popup, panel, PanelSize, 250, 40);

    PopupLooks::AddArt(panel, "Coin", sprite_names::Coin, {120, 120}, {-300, -190});
    popup.txtCoin = &PopupLooks::AddLabel(panel, "TxtCoin", "+ 0", 76, {300, 100}, {-110, -190});
    // The caption is empty until SetCoin writes coinWatch into it.
    platform::Button& addCoin =
        PopupLooks::AddButton(panel, "OnClickDoubleCoin", "", sprite_names::ButtonBlue, {360, 150},
                              {230, -190}, [&popup] { popup.OnClickDoubleCoin(); });
    popup.btAddCoin = &addCoin;
    PopupLooks::AddArt(addCoin.Object(), "Video", sprite_names::VideoIcon, {100, 100}, {-105, 6});
    popup.txtAddCoin = &PopupLooks::LabelOf(addCoin);
    popup.txtAddCoin->Object().GetComponent<platform::RectTransform>()->SetAnchoredPosition({50, 6});

    // Only the bonus button belongs to this group, so the delayed fade holds back that one alone.
    // Replay and Next hang on the panel and do not wait for it.
    popup.canNext = &PopupLooks::AddGroup(panel, "CanNext", {PanelSize.x, 200}, {0, -390});
    platform::Button& doubleAndNext = PopupLooks::AddButton(
        popup.canNext->Object(), "OnClickDoubleCoinAndNext", "Bonus & Next", sprite_names::ButtonBlue,
        {640, 170}, {0, 0}, [&popup] { popup.OnClickDoubleCoinAndNext(); });
    PopupLooks::AddArt(doubleAndNext.Object(), "Video", sprite_names::VideoIcon, {100, 100}, {-250, 6});
    PopupLooks::LabelOf(doubleAndNext)
        .Object()
        .GetComponent<platform::RectTransform>()
        ->SetAnchoredPosition({45, 6});

    PopupLooks::AddButton(panel, "OnReplayButtonPressed", "Replay", sprite_names::ButtonOrange,
                          PopupLooks::HalfButton, {-210, -590}, [&popup] { popup.OnReplayButtonPressed(); });
    PopupLooks::AddButton(panel, "OnNextButton", "Next", sprite_names::Button, PopupLooks::HalfButton,
                          {210, -590}, [&popup] { popup.OnNextButton(); });
}

}  // namespace chainfall
