/*
 * Takes a spin from payment to prize. Coins and the rewarded video both lock the buttons, wait for
 * an ad callback, ask a SpinWheel for a segment and meet in OnSpin. The wheel animation then ends
 * in OnFinishSpin, while the reveal sequence changes the prize picture out of sight. onSpin covers
 * the whole turn: clicks are refused, and a new showing leaves the buttons and the prize as they
 * are. Without a segment no turn starts and the buttons are released.
 */
#include "popups/spin_popup.h"

#include <string>
#include <utility>

#include "art/sprite_names.h"
#include "board/game_configuration.h"
#include "platform/runtime/engine.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/graphics.h"
#include "popups/buy_coins_popup.h"
#include "popups/game_manager.h"
#include "popups/popup_looks.h"
#include "progress/coins_system.h"
#include "progress/game_config_source.h"
#include "widgets/ui_builder.h"
#include "widgets/wheel_circle.h"

namespace chainfall {

using platform::Engine;
using platform::Vec2;

namespace {

constexpr Vec2 PanelSize{1000, 1500};
constexpr float WheelSize = 820;
// 262.4 from the centre of the 820 wheel, which puts the prizes inside the ring of pegs.
constexpr float SlotRadius = WheelSize * 0.32f;

// 373.1 of the disc's 410 radius: a peg 56 wide reaches 401.1 and stays within the rim.
constexpr float PegRadius = WheelSize * 0.455f;

}  // namespace

const GameConfiguration& SpinPopup::Config() const {
    return gameConfiguration ? *gameConfiguration : AuthoredGameConfiguration();
}

SpinWheel SpinPopup::Wheel() const {
    return SpinWheel(Config(), coinsSystem ? *coinsSystem : CoinsSystem::Shared());
}

void SpinPopup::OnShow(std::any shownData, std::function<void()> callback) {
    Popup::OnShow(std::move(shownData), std::move(callback));
    ParseConfigs();
    // Shown again during a turn, the popup keeps its buttons locked until OnFinishSpin.
    if (!onSpin) SetButtons(true);
    PopupServices::ShowInterstitial({});
}

void SpinPopup::OnDestroy() {
    // The reveal callback holds a bare this, so the sequence must end before the popup does.
    reveal.Kill();
    Popup::OnDestroy();
}

// Fills in the price and the prizes. Slots past the end of spinRewards are hidden: with four
// rewards only slots 0 to 3 show.
void SpinPopup::ParseConfigs() {
    if (canReward && !onSpin) canReward->Alpha = 0;
    if (itemReward.root && !onSpin) itemReward.root->SetActive(false);  // no prize yet
    if (btSpin) PopupLooks::LabelOf(*btSpin).Value = std::to_string(Config().SpinPrice);
    const auto& prizes = Config().spinRewards;
    for (int segment = 0; segment < SpinWheel::Segments; ++segment) {
        RewardSlot& slot = items[size_t(segment)];
        const bool shown = size_t(segment) < prizes.size();
        if (slot.root) slot.root->SetActive(shown);
        if (shown) slot.Show(prizes[size_t(segment)], "");
    }
}

// Asks on each call whether a video is ready, so the watch button can vanish after one was shown
// and the next is not there yet.
void SpinPopup::SetButtons(bool interactable) {
    if (btSpin) btSpin->Interactable = interactable;
    if (btClose) btClose->Interactable = interactable;
    if (btWatch) {
        btWatch->Object().SetActive(PopupServices::IsRewardedReady());
        btWatch->Interactable = interactable && PopupServices::IsRewardedReady();
    }
}

void SpinPopup::OnClickSpin() {
    if (onSpin) return;
    // Checked before anything is locked, so a player short of coins reaches the coin shop without
    // an interstitial.
    if (!Wheel().CanPay()) {
        PopupServices::PlayButtonClick();
        if (GameManager* manager = GameManager::Instance())
            manager->OnShowDialog<BuyCoinsPopup>(BuyCoinsPopup::Path);
        return;
    }
    // Locked before the ad, because onSpin is not set until OnSpin and would not stop a second
    // click.
    SetButtons(false);
    PopupServices::ShowInterstitial(alive.Guard([this] { _Spin(); }));
}

// The balance may have changed behind the interstitial: the wheel checks it again.
void SpinPopup::_Spin() {
    const std::optional<int> segment = Wheel().SpinForCoins();
    // Segment 0 is a valid result: the test is for an empty optional, not for zero.
    if (!segment) return SetButtons(true);
    PopupServices::Play("BuyCoinsButton");
    OnSpin(*segment);
}

void SpinPopup::OnClickWatch() {
    PopupServices::PlayButtonClick();
    if (onSpin) return;
    SetButtons(false);
    PopupServices::ShowRewarded(alive.Guard([this](bool watched) { OnWatchVideo(watched); }));
}

void SpinPopup::OnWatchVideo(bool watched) {
    // An unfinished video asks the wheel for nothing and leaves the same way as a refused spin.
    const std::optional<int> segment = watched ? Wheel().SpinForAd() : std::nullopt;
    if (!segment) return SetButtons(true);
    OnSpin(*segment);
}

// Needs a segment with an entry in spinRewards. The old prize fades out over half a second, and
// only then is the new one put into the invisible group, so the result is not given away while the
// wheel turns.
void SpinPopup::OnSpin(int segment) {
    onSpin = true;
    index = segment;
    SetButtons(false);
    if (wheel) wheel->OnSpin(index, Direction, alive.Guard([this] { OnFinishSpin(); }));
    reveal.Kill();
    platform::TweenManager* tweens = Engine::Current().tweens;
    if (!tweens || !canReward) return;
    reveal = tweens->CreateSequence();
    reveal.Append(tweens->Fade(*canReward, 0, 0.5f));
    reveal.AppendCallback([this] {
        if (itemReward.root) {
            itemReward.root->SetActive(true);
            // A punch from the previous turn may have been killed halfway and left another scale.
            itemReward.root->GetTransform().LocalScale = {1, 1, 1};
        }
        itemReward.Show(Config().spinRewards[size_t(index)], "x");
    });
    if (!wheel) OnFinishSpin();
}

void SpinPopup::OnFinishSpin() {
    onSpin = false;
    SetButtons(true);
    PopupServices::Play("LevelGoalsPopup");
    platform::TweenManager* tweens = Engine::Current().tweens;
    if (!tweens || !canReward || !itemReward.root) return;
    reveal.Kill();
    reveal = tweens->CreateSequence();
    reveal.Append(tweens->Fade(*canReward, 1, 0.2f));
    reveal.Append(tweens->PunchScale(itemReward.root->GetTransform(), {0.3f, 0.3f, 0}, 0.1f, 10, 1));
}

void SpinPopup::Build(platform::GameObject& root) {
    auto& popup = root.AddComponent<SpinPopup>();
    platform::GameObject& panel = PopupLooks::BuildPanel(root, popup, PanelSize, "Lucky Wheel");
    platform::Image& disc =
        PopupLooks::AddArt(panel, "Wheel", sprite_names::Wheel, {WheelSize, WheelSize}, {0, 170});
    popup.wheel = &disc.Object().AddComponent<WheelCircle>();
    for (int segment = 0; segment < SpinWheel::Segments; ++segment) {
        const float degrees = float(WheelCircle::Step * segment);
        platform::Image& peg = PopupLooks::AddArt(disc.Object(), "Peg" + std::to_string(segment),
                                                  sprite_names::WheelPeg, {56, 56}, {});
        // Half a step past the prize, so each peg marks the border between two neighbouring
        // segments.
        popup.wheel->Attach(peg.Object(), degrees + WheelCircle::Step / 2.f, PegRadius);
        RewardSlot& slot = popup.items[size_t(segment)];
        slot = RewardSlot::Build(disc.Object(), "Item" + std::to_string(segment), 150, {});
        popup.wheel->Attach(*slot.root, degrees, SlotRadius);
    }
    // Height 580 is the disc's centre at 170 plus its radius of 410, which puts the pointer on the
    // top rim.
    PopupLooks::AddArt(panel, "Pointer", sprite_names::WheelPointer, {150, 170}, {0, 170 + WheelSize / 2});
    popup.canReward = &PopupLooks::AddGroup(panel, "Prize", {400, 200}, {0, 170});
    popup.itemReward = RewardSlot::Build(popup.canReward->Object(), "Item", 200, {0, 0});
    // The caption stays empty here; ParseConfigs writes the price on it.
    popup.btSpin =
        &PopupLooks::AddButton(panel, "OnClickSpin", "", sprite_names::Button, PopupLooks::HalfButton,
                               {-200, -560}, [&popup] { popup.OnClickSpin(); });
    PopupLooks::AddArt(popup.btSpin->Object(), "Coin", sprite_names::Coin, {90, 90}, {-110, 0});
    popup.btWatch =
        &PopupLooks::AddButton(panel, "OnClickWatch", "Free", sprite_names::ButtonOrange,
                               PopupLooks::HalfButton, {200, -560}, [&popup] { popup.OnClickWatch(); });
    PopupLooks::AddArt(popup.btWatch->Object(), "Video", sprite_names::VideoIcon, {90, 90}, {-120, 0});
    popup.btClose = &PopupLooks::AddCloseButton(panel, PanelSize, "ClickCloseDialog",
                                                [&popup] { popup.ClickCloseDialog(); });
}

}  // namespace chainfall
