/*
 * Shows the cards of the daily reward and pays out today's. ParseData reads the claim state from
 * DailyReward and sets cards and buttons by it, on each show and again after each try to claim.
 * The claim button and today's card reach OnReward through an interstitial, the x2 button through
 * a rewarded ad. OnReward then opens a panel over the cards with what was received. Build makes
 * the template and ties its buttons to these handlers.
 */
#include "popups/daily_reward_popup.h"

#include <string>
#include <utility>

#include "art/sprite_names.h"
#include "platform/runtime/engine.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/graphics.h"
#include "popups/popup_looks.h"
#include "progress/coins_system.h"

namespace chainfall {

using platform::Engine;
using platform::Vec2;

namespace {

constexpr Vec2 PanelSize{1000, 1500};

// Four cards on the upper row, three below.
Vec2 CardPosition(int day) {
    // Both rows are centred on x = 0 with a step of 240: days 0 to 3 run from -360 to 360, days 4
    // to 6 from -240 to 240.
    return day < 4 ? Vec2{-360.f + 240 * day, 330} : Vec2{-240.f + 240 * (day - 4), 30};
}

}  // namespace

void DailyRewardPopup::OnShow(std::any shownData, std::function<void()> callback) {
    Popup::OnShow(std::move(shownData), std::move(callback));
    ParseData();
    // The callback is empty: the cards are already set, and nothing here waits for the ad.
    PopupServices::ShowInterstitial({});
}

void DailyRewardPopup::OnDestroy() {
    // The reveal animates this popup's own objects, so it is stopped before they go.
    reveal.Kill();
    Popup::OnDestroy();
}

void DailyRewardPopup::ParseData() {
    HideReward();
    const DailyReward::State state = DailyReward::Check();
    isNewDay = state.claimable;
    index = state.index;
    for (int day = 0; day < DailyReward::NumDays; ++day) {
        items[size_t(day)].OnToDay(day == index);
        // Days before today's count as received, today's only once it is claimed. With index 2 and
        // the claim still open, days 0 and 1 are checked and day 2 is not.
        items[size_t(day)].OnRewarded(day < index || (day == index && !isNewDay));
    }
    // Build puts both groups in the same place, so exactly one of them may be active.
    if (tranOk) tranOk->SetActive(!isNewDay);
    if (tranClaim) tranClaim->SetActive(isNewDay);
    if (btWatch) btWatch->Object().SetActive(isNewDay && PopupServices::IsRewardedReady());
}

void DailyRewardPopup::OnClaim() {
    PopupServices::PlayButtonClick();
    // The claim waits for the interstitial's callback. isNewDay is tested there and not at the
    // press, so of two quick presses the later callback finds it already cleared by ParseData.
    PopupServices::ShowInterstitial(alive.Guard([this] {
        if (isNewDay) OnReward(false);
    }));
}

void DailyRewardPopup::OnWatch() {
    PopupServices::PlayButtonClick();
    // Tested before the ad starts, so nobody watches one for a day that is already claimed.
    if (!isNewDay) return;
    PopupServices::ShowRewarded(alive.Guard([this](bool watched) { DoneRewardVideo(watched); }));
}

void DailyRewardPopup::OnDay(int day) {
    // OnClaim plays the click itself; returning here keeps it from sounding twice.
    if (isNewDay && day == index) return OnClaim();
    PopupServices::PlayButtonClick();
}

void DailyRewardPopup::DoneRewardVideo(bool watched) {
    if (watched) return OnReward(true);
    // An ad that was not watched through claims nothing and the day stays open. The button is set
    // again because another ad may not be ready yet.
    if (btWatch) btWatch->Object().SetActive(isNewDay && PopupServices::IsRewardedReady());
}

// The store refuses a second claim of the day, so a late ad or a second press credits nothing.
void DailyRewardPopup::OnReward(bool x2) {
    const std::vector<PowerupItemConfig> rewards =
        DailyReward::Claim(x2, coinsSystem ? *coinsSystem : CoinsSystem::Shared());
    // Runs even when nothing was credited, so the buttons follow the store. It must come before
    // ShowRewards, because ParseData hides the received panel.
    ParseData();
    if (rewards.empty()) return;
    ShowRewards(rewards);
    PopupServices::Play("LevelGoalsPopup");
}

void DailyRewardPopup::ShowRewards(const std::vector<PowerupItemConfig>& rewards) {
    // front() needs a list that is not empty; OnReward has returned by now if it was.
    rewardItem.Show(rewards.front(), "x");
    reveal.Kill();
    platform::TweenManager* tweens = Engine::Current().tweens;
    if (!rewardCanvas || !rewardPanel) return;
    rewardCanvas->Object().SetActive(true);
    // Fully clear and scaled to nothing are the start values of the reveal: 0.1 s of fading in,
    // 0.2 s of growing and a 0.05 s punch, 0.35 s in a row.
    rewardCanvas->Alpha = 0;
    rewardPanel->GetTransform().LocalScale = {0, 0, 0};
    if (!tweens) return;
    reveal = tweens->CreateSequence();
    reveal.Append(tweens->Fade(*rewardCanvas, 1, 0.1f));
    reveal.Append(tweens->Scale(rewardPanel->GetTransform(), {1, 1, 1}, 0.2f));
    reveal.Append(tweens->PunchScale(rewardPanel->GetTransform(), {0.1f, 0.1f, 0.1f}, 0.05f, 10, 1));
}

// The received panel lies over the cards; hidden it lets their touches through.
void DailyRewardPopup::HideReward() {
    // Stopped first, or a fade still running would raise Alpha again after it is set to 0 below.
    reveal.Kill();
    if (rewardCanvas) {
        rewardCanvas->Alpha = 0;
        rewardCanvas->Object().SetActive(false);
    }
}

void DailyRewardPopup::Build(platform::GameObject& root) {
    auto& popup = root.AddComponent<DailyRewardPopup>();
    platform::GameObject& panel = PopupLooks::BuildPanel(root, popup, PanelSize, "Daily Reward");
    for (int day = 0; day < DailyReward::NumDays; ++day) {
        // Handler names and card labels count from 1, the days in the code from 0: day 0 gets
        // "OnDay1".
        const std::string handler = "OnDay" + std::to_string(day + 1);
        // The handler takes day by value, because the loop variable is gone by the time a card is
        // pressed.
        popup.items[size_t(day)] =
            DailyRewardDayItem::Build(panel, handler, day + 1, DailyReward::Days()[size_t(day)],
                                      CardPosition(day), [&popup, day] { popup.OnDay(day); });
    }
    platform::CanvasGroup& claim = PopupLooks::AddGroup(panel, "Claim", {900, 200}, {0, -420});
    popup.tranClaim = &claim.Object();
    PopupLooks::AddButton(*popup.tranClaim, "OnClaim", "Claim", sprite_names::Button, PopupLooks::HalfButton,
                          {-200, 0}, [&popup] { popup.OnClaim(); });
    // The x2 button sits inside the claim group, so it disappears with the group whatever its own
    // state is.
    popup.btWatch = &PopupLooks::AddButton(*popup.tranClaim, "OnWatch", "x2", sprite_names::ButtonOrange,
                                           PopupLooks::HalfButton, {200, 0}, [&popup] { popup.OnWatch(); });
    PopupLooks::AddArt(popup.btWatch->Object(), "Video", sprite_names::VideoIcon, {90, 90}, {-110, 0});
    platform::CanvasGroup& ok = PopupLooks::AddGroup(panel, "Ok", {900, 200}, {0, -420});
    popup.tranOk = &ok.Object();
    PopupLooks::AddLabel(*popup.tranOk, "Tomorrow", "Come back tomorrow!", PopupLooks::TextSize, {860, 120},
                         {0, 0});
    PopupLooks::AddCloseButton(panel, PanelSize, "ClickCloseDialog", [&popup] { popup.ClickCloseDialog(); });
    // Made after the cards and buttons so that it lies above them, and as large as PanelSize to
    // cover them all.
    popup.rewardCanvas = &PopupLooks::AddGroup(panel, "Received", {1000, 1500}, {0, 0});
    platform::Image& back = PopupLooks::AddArt(popup.rewardCanvas->Object(), "Panel",
                                               sprite_names::PopupPanel, {700, 620}, {0, 40});
    popup.rewardPanel = &back.Object();
    PopupLooks::AddLabel(*popup.rewardPanel, "Title", "You got", PopupLooks::TitleSize, {600, 110}, {0, 200});
    popup.rewardItem = RewardSlot::Build(*popup.rewardPanel, "Item", 260, {0, -40});
    popup.HideReward();
}

}  // namespace chainfall
