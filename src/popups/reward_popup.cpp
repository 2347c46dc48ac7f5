/*
 * Shows a gift, credits it at most once per showing and closes. OnShow unpacks the gift and
 * ParseReward arms it by clearing claimed; the Claim button and the watched-ad path then both go
 * through Credit, whose claimed check lets just the first of them pay. An ad can end after the
 * popup has gone, so its answer passes through the alive token.
 */
#include "popups/reward_popup.h"

#include <utility>

#include "art/sprite_names.h"
#include "platform/prefs/preferences.h"
#include "platform/runtime/engine.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/graphics.h"
#include "popups/popup_looks.h"
#include "progress/coins_system.h"
#include "progress/gift_reward.h"
#include "progress/reward_credit.h"

namespace chainfall {

using platform::Engine;

namespace {

constexpr platform::Vec2 PanelSize{900, 1100};

}  // namespace

void RewardPopup::OnShow(std::any shownData, std::function<void()> callback) {
    // The cast gives null for other data. The gift is copied before shownData is moved into the
    // base call; after that the pointer is only tested, not read through.
    const Gift* gift = std::any_cast<Gift>(&shownData);
    const Gift shown = gift ? *gift : Gift{};
    Popup::OnShow(std::move(shownData), std::move(callback));
    if (gift) ParseReward(shown.reward, shown.level);
    ShowWatch();
}

void RewardPopup::OnDestroy() {
    reveal.Kill();
    Popup::OnDestroy();
}

void RewardPopup::ShowWatch() {
    if (btWatch) btWatch->Object().SetActive(!claimed && PopupServices::IsRewardedReady());
}

void RewardPopup::ParseReward(const PowerupItemConfig& item, int level) {
    reward = item;
    giftLevel = level;
    claimed = false;
    itemReward.Show(reward, "x");
    ShowWatch();
    // An older reveal would go on driving the same alpha and scale, so it is stopped before both
    // are reset.
    reveal.Kill();
    platform::TweenManager* tweens = Engine::Current().tweens;
    // Without tweens the method leaves before hiding the group, so the reward is not stuck at
    // alpha 0.
    if (!tweens || !canReward || !itemReward.root) return;
    canReward->Alpha = 0;
    itemReward.root->GetTransform().LocalScale = {1, 1, 1};
    reveal = tweens->CreateSequence();
    reveal.Append(tweens->Fade(*canReward, 1, 0.2f));
    reveal.Append(tweens->PunchScale(itemReward.root->GetTransform(), {0.3f, 0.3f, 0}, 0.1f, 10, 1));
    PopupServices::Play("LevelGoalsPopup");
}

bool RewardPopup::Credit(bool doubled) {
    if (claimed) return false;
    CoinsSystem& coins = coinsSystem ? *coinsSystem : CoinsSystem::Shared();
    // A level's gift passes the plain reward and the doubled flag to GiftReward::Open, while a
    // reward with level 0 is doubled here. The claimed flag is set before Open, so the gift is not
    // opened twice in one showing, whatever Open answers.
    if (giftLevel > 0) {
        claimed = true;
        return GiftReward::Open(giftLevel, reward, doubled, coins);
    }
    platform::PreferencesBatch batch(Engine::Current().prefs);
    RewardPowerup(doubled ? Doubled(reward) : reward, coins);
    claimed = true;
    return true;
}

void RewardPopup::OnClickClaim() {
    PopupServices::PlayButtonClick();
    Credit(false);
    OnCloseDialog();
}

void RewardPopup::OnClickDouble() {
    PopupServices::PlayButtonClick();
    if (claimed) return;
    PopupServices::ShowRewarded(alive.Guard([this](bool watched) { _DoubleReward(watched); }));
}

void RewardPopup::_DoubleReward(bool watched) {
    // An unwatched ad credits nothing and leaves the popup open, so Claim still works. The x2
    // button is then refreshed, as another ad may not be ready.
    if (watched && Credit(true)) OnCloseDialog();
    ShowWatch();
}

void RewardPopup::Build(platform::GameObject& root) {
    auto& popup = root.AddComponent<RewardPopup>();
    platform::GameObject& panel = PopupLooks::BuildPanel(root, popup, PanelSize, "Gift");
    PopupLooks::AddArt(panel, "Box", sprite_names::GiftBox, {300, 300}, {0, 260});
    popup.canReward = &PopupLooks::AddGroup(panel, "Reward", {600, 300}, {0, -20});
    popup.itemReward = RewardSlot::Build(popup.canReward->Object(), "Item", 240, {0, 0});
    popup.btClaim =
        &PopupLooks::AddButton(panel, "OnClickClaim", "Claim", sprite_names::Button, PopupLooks::HalfButton,
                               {-200, -380}, [&popup] { popup.OnClickClaim(); });
    popup.btWatch =
        &PopupLooks::AddButton(panel, "OnClickDouble", "x2", sprite_names::ButtonOrange,
                               PopupLooks::HalfButton, {200, -380}, [&popup] { popup.OnClickDouble(); });
    PopupLooks::AddArt(popup.btWatch->Object(), "Video", sprite_names::VideoIcon, {90, 90}, {-110, 0});
}

}  // namespace chainfall
