/*
 * Offers a replacement jelly and turns the player's choice into one of two stored actions. The
 * caller supplies the actions through SetCallbackJelly; OnShow clears the answer flags and starts
 * the free offer, which Update counts down until the watch button goes away. A purchase and a
 * completed rewarded video both end in GiveJelly, while giving up runs the retry action. The
 * answered and adShowing flags, read through Busy, make the buttons ignore presses once a choice
 * is settled or while an ad is running.
 */
#include "popups/buy_jelly_popup.h"

#include <algorithm>
#include <string>
#include <utility>

#include "art/sprite_names.h"
#include "board/game_configuration.h"
#include "platform/runtime/guard.h"
#include "platform/scene/game_object.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "popups/level_end_actions.h"
#include "popups/popup_looks.h"
#include "progress/coins_system.h"
#include "progress/game_config_source.h"

namespace chainfall {

using platform::GameObject;
using platform::Vec2;

namespace {

constexpr Vec2 PanelSize{940, 1180};

// Counts in started seconds: 4.3 left shows 5 and 0.2 shows 1. The cap matters at the very start,
// where 5.0 would otherwise give 6.
std::string FreeText(float secondsLeft) {
    const int shown = std::min(int(secondsLeft) + 1, int(BuyJellyPopup::FreeOfferSeconds));
    return "Free (" + std::to_string(shown) + ")";
}

// An empty action is skipped, so a popup without a retry action still closes.
void Run(const std::function<void()>& action, const char* where) {
    platform::Guard(where, [&] {
        if (action) action();
    });
}

}  // namespace

const GameConfiguration& BuyJellyPopup::Config() const {
    return gameConfig ? *gameConfig : AuthoredGameConfiguration();
}

CoinsSystem& BuyJellyPopup::Coins() const {
    return coinsSystem ? *coinsSystem : CoinsSystem::Shared();
}

void BuyJellyPopup::OnShow(std::any shownData, std::function<void()> callback) {
    Popup::OnShow(std::move(shownData), std::move(callback));
    answered = adShowing = false;
    // Readiness is read once per showing; a video that becomes ready later does not bring the
    // offer back.
    onWait = PopupServices::IsRewardedReady();
    timeWait = onWait ? FreeOfferSeconds : 0;
    if (btWatch) btWatch->Object().SetActive(onWait);
    if (txtTimeFree) txtTimeFree->Value = FreeText(timeWait);
    if (txtPrize) txtPrize->Value = std::to_string(Config().BuyJellyPrice);
}

void BuyJellyPopup::Update(float deltaTime) {
    if (!onWait) return;
    timeWait -= deltaTime;
    // Ends the offer, not the popup. A video already running still counts, because DoneWatch does
    // not look at the timer.
    if (timeWait <= 0) {
        onWait = false;
        timeWait = 0;
        if (btWatch) btWatch->Object().SetActive(false);
    }
    if (txtTimeFree) txtTimeFree->Value = FreeText(timeWait);
}

void BuyJellyPopup::OnHide() {
    onWait = false;
    Popup::OnHide();
}

void BuyJellyPopup::SetCallbackJelly(std::function<void()> jelly, std::function<void()> retry) {
    callbackJelly = std::move(jelly);
    callbackRetry = std::move(retry);
}

void BuyJellyPopup::OnClickRetry() {
    if (Busy()) return;
    // Set before the action runs, so a press that arrives from inside it is ignored.
    answered = true;
    PopupServices::PlayButtonClick();
    Run(callbackRetry, "buy jelly retry");
    OnCloseDialog();
}

void BuyJellyPopup::OnClickWatch() {
    if (Busy() || !callbackJelly) return;
    adShowing = true;
    PopupServices::PlayButtonClick();
    // The callback holds a raw this, so it is wrapped by the alive token, a member that ends with
    // the popup.
    PopupServices::ShowRewarded(alive.Guard([this](bool done) { DoneWatch(done); }));
}

void BuyJellyPopup::DoneWatch(bool done) {
    // A video that was not completed frees the buttons again, and the offer goes on if time is
    // left.
    adShowing = false;
    if (done) GiveJelly();
}

// Nothing is spent while there is no jelly to hand over.
void BuyJellyPopup::OnClickBuy() {
    if (Busy() || !callbackJelly) return;
    const int price = Config().BuyJellyPrice;
    // Having exactly the price is enough: at a price of 10, 10 coins buy and 9 go to the shop.
    // That branch leaves answered unset, so the player can still buy afterwards.
    if (Coins().Coins() < price) {
        PopupServices::PlayButtonClick();
        if (LevelEndActions* actions = CurrentLevelEndActions()) actions->OpenCoinsPopup();
        return;
    }
    Coins().SpendCoins(price);
    GiveJelly();
    PopupServices::Play("BuyCoinsButton");
}

void BuyJellyPopup::GiveJelly() {
    // DoneWatch calls this without asking Busy, so the answer is checked again here.
    if (answered) return;
    answered = true;
    onWait = false;
    Run(callbackJelly, "buy jelly");
    OnCloseDialog();
}

void BuyJellyPopup::Build(GameObject& root) {
    auto& popup = root.AddComponent<BuyJellyPopup>();
    GameObject& panel = PopupLooks::BuildPanel(root, popup, PanelSize, "Need Jelly?");
    PopupLooks::AddArt(panel, "Jelly", sprite_names::Slot(SlotType::Jelly), {260, 260}, {0, 290});
    PopupLooks::AddLabel(panel, "Info", "Get a new jelly to finish the goal!", PopupLooks::TextSize - 6,
                         {860, 90}, {0, 100});

    platform::Button& buy =
        PopupLooks::AddButton(panel, "OnClickBuy", "", sprite_names::Button, PopupLooks::WideButton, {0, -80},
                              [&popup] { popup.OnClickBuy(); });
    PopupLooks::AddArt(buy.Object(), "Coin", sprite_names::Coin, {110, 110}, {-110, 8});
    popup.txtPrize = &PopupLooks::LabelOf(buy);
    popup.txtPrize->FontSize = 72;
    popup.txtPrize->Object().GetComponent<platform::RectTransform>()->SetAnchoredPosition({50, 8});

    platform::Button& watch =
        PopupLooks::AddButton(panel, "OnClickWatch", "", sprite_names::ButtonBlue, PopupLooks::WideButton,
                              {0, -280}, [&popup] { popup.OnClickWatch(); });
    popup.btWatch = &watch;
    PopupLooks::AddArt(watch.Object(), "Video", sprite_names::VideoIcon, {110, 110}, {-170, 8});
    popup.txtTimeFree = &PopupLooks::LabelOf(watch);
    popup.txtTimeFree->Object().GetComponent<platform::RectTransform>()->SetAnchoredPosition({55, 8});

    PopupLooks::AddButton(panel, "OnClickRetry", "Give up", sprite_names::ButtonOrange,
                          PopupLooks::HalfButton, {0, -460}, [&popup] { popup.OnClickRetry(); });
}

}  // namespace chainfall
