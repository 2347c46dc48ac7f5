/*
 * Shows the number of lives and the wait for the next one, and offers a button for buying more.
 * Start fills in the current state and then subscribes to the lives timer, whose two callbacks
 * update the labels and the button from then on. Build creates the parts and stores pointers to
 * them; the methods skip the ones that are null.
 */
#include "widgets/buy_lives_widget.h"

#include <algorithm>
#include <cstdio>

#include "art/sprite_names.h"
#include "audio/sound_manager.h"
#include "board/game_configuration.h"
#include "platform/render/sprite.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/guard.h"
#include "platform/scene/game_object.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "progress/game_config_source.h"
#include "progress/lives_system.h"
#include "widgets/ui_builder.h"

namespace chainfall {
int BuyLivesWidget::MaxLives() const {
    return (gameConfig ? *gameConfig : AuthoredGameConfiguration()).MaxLives;
}

void BuyLivesWidget::Start() {
    if (!freeLivesChecker) freeLivesChecker = CheckForFreeLives::Find();
    const int lives = LivesSystem::Lives();
    ShowLives(lives);
    // Below the maximum the text is left to the countdown callbacks.
    if (timeToNextLifeText && lives >= MaxLives()) timeToNextLifeText->Value = FullText;
    // Without a timer the widget keeps the values shown so far.
    if (!freeLivesChecker) return;
    subscription =
        freeLivesChecker->Subscribe([this](int left, int now) { OnLivesCountdownUpdated(left, now); },
                                    [this](int now) { OnLivesCountdownFinished(now); });
}

void BuyLivesWidget::OnDestroy() {
    // Both callbacks hold this widget's pointer, so they must not outlive it.
    if (freeLivesChecker) freeLivesChecker->Unsubscribe(subscription);
}

void BuyLivesWidget::ShowLives(int lives) {
    if (numLivesText) numLivesText->Value = std::to_string(lives);
    // With a maximum of 5, the button shows at 4 lives and hides at 5 or more.
    if (buttonImage) buttonImage->SetActive(lives < MaxLives());
}

void BuyLivesWidget::OnLivesCountdownUpdated(int secondsLeft, int lives) {
    if (timeToNextLifeText) timeToNextLifeText->Value = FormatTimeLeft(secondsLeft);
    ShowLives(lives);
}

void BuyLivesWidget::OnLivesCountdownFinished(int lives) {
    if (timeToNextLifeText) timeToNextLifeText->Value = FullText;
    ShowLives(lives);
    // Hidden whatever the count passed in, so the button never stands beside "Full" here.
    if (buttonImage) buttonImage->SetActive(false);
}

void BuyLivesWidget::OnBuyButtonPressed() {
    // Lives are read afresh, since the count may have changed after the button was last updated.
    // The click sounds even when no popup opens.
    if (LivesSystem::Lives() < MaxLives() && OpenPopup)
        platform::Guard("buy lives", [this] { OpenPopup(BuyLivesPath); });
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
}

std::string BuyLivesWidget::FormatTimeLeft(int seconds) {
    // A negative time shows as "00:00"; 65 seconds gives "01:05". Even the largest int needs only
    // eight digits for the minutes, so the text fits the buffer.
    seconds = std::max(seconds, 0);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}

BuyLivesWidget& BuyLivesWidget::Build(platform::GameObject& root) {
    if (!root.GetComponent<platform::RectTransform>()) UiBuilder::AddRect(root, {420, 120});
    auto& widget = root.AddComponent<BuyLivesWidget>();
    UiBuilder::AddArt(root, "Back", sprite_names::LabelPill, {340, 90}, {20, 0});
    platform::Image& heart = UiBuilder::AddArt(root, "Heart", sprite_names::LifeHeart, {130, 130}, {-160, 0});
    // Placed under the heart, so its offset is measured from the heart and the number moves with
    // it.
    widget.numLivesText = &UiBuilder::AddText(heart.Object(), "NumLives", "0", 48, {110, 80}, {0, 4});
    widget.numLivesText->Outline = true;
    widget.timeToNextLifeText = &UiBuilder::AddText(root, "TimeToNextLife", FullText, 42, {200, 80}, {15, 0});
    widget.timeToNextLifeText->Outline = true;
    platform::Button& buy = UiBuilder::AddButton(root, "OnBuyButtonPressed", "+", {96, 96}, {175, 0},
                                                 [&widget] { widget.OnBuyButtonPressed(); });
    auto* image = buy.Object().GetComponent<platform::Image>();
    image->sprite = UiBuilder::FindSprite(sprite_names::RoundButton);
    image->color = platform::Color::White();
    // Points to the whole button object, so hiding it removes the plus sign and the press area
    // along with the picture.
    widget.buttonImage = &buy.Object();
    return widget;
}

}  // namespace chainfall
