/*
 * Offers coins for watching an ad and shows itself only while one is ready. Update polls the ads
 * service, a press starts the ad, and the service's callback leads to RewardedCoins, which pays
 * and then announces the sum.
 */
#include "widgets/rewarded_ad_button.h"

#include "art/sprite_names.h"
#include "audio/sound_manager.h"
#include "board/game_configuration.h"
#include "platform/render/sprite.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/guard.h"
#include "platform/scene/game_object.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "progress/ads_provider.h"
#include "progress/coins_system.h"
#include "progress/game_config_source.h"
#include "widgets/ui_builder.h"

namespace chainfall {
void RewardedAdButton::Update(float) {
    platform::AdsService* ads = AdsProvider::Current();
    const bool ready = ads && ads->IsRewardedReady();
    // Only the child is switched, so the component's own object is not turned off by this and can
    // show the button again. Comparing first avoids setting the same state every frame.
    if (content && content->ActiveSelf() != ready) content->SetActive(ready);
}

void RewardedAdButton::ShowRewardedAd() {
    if (platform::AdsService* ads = AdsProvider::Current()) {
        // The ad can outlast this button. The callback holds only a weak reference and checks it
        // before touching `this`; once lifetime is gone, nothing is paid.
        std::weak_ptr<int> alive = lifetime;
        ads->ShowRewarded([this, alive](bool watched) {
            if (!alive.expired()) RewardedCoins(watched);
        });
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
}

void RewardedAdButton::RewardedCoins(bool done) {
    if (!done) return;
    // A gameConfig or coinsSystem set on the button goes before the shared one.
    const int coins = (gameConfig ? *gameConfig : AuthoredGameConfiguration()).RewardedAdCoins;
    (coinsSystem ? *coinsSystem : CoinsSystem::Shared()).BuyCoins(coins);
    const std::string text = "You earned " + std::to_string(coins) + " coins!";
    // The coins are added before the alert, so the payment does not depend on ShowAlert being set.
    if (ShowAlert) platform::Guard("rewarded coins alert", [&] { ShowAlert(text); });
}

RewardedAdButton& RewardedAdButton::Build(platform::GameObject& root) {
    // A root that already has a RectTransform keeps its own size and place.
    if (!root.GetComponent<platform::RectTransform>()) UiBuilder::AddRect(root, {300, 150});
    auto& button = root.AddComponent<RewardedAdButton>();
    platform::Button& watch = UiBuilder::AddButton(root, "ShowRewardedAd", "", {300, 130}, {0, 0},
                                                   [&button] { button.ShowRewardedAd(); });
    auto* image = watch.Object().GetComponent<platform::Image>();
    image->sprite = UiBuilder::FindSprite(sprite_names::Button);
    image->color = platform::Color::White();
    platform::Image& coin =
        UiBuilder::AddImage(watch.Object(), "Coin", {90, 90}, {-85, 4}, platform::Color::White());
    coin.sprite = UiBuilder::FindSprite(sprite_names::Coin);
    coin.RaycastTarget = false;
    auto* label = watch.Object().GetComponentInChildren<platform::Text>();
    label->Value = "Free";
    label->FontSize = 50;
    label->Outline = true;
    label->Object().GetComponent<platform::RectTransform>()->SetAnchoredPosition({40, 0});
    // Must be the child holding the button, as this is the object Update hides.
    button.content = &watch.Object();
    return button;
}

}  // namespace chainfall
