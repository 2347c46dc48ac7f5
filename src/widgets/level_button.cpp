/*
 * Builds the buttons of the level map and dresses each one from the saved progress. Build makes
 * the parts and wires the press; ParseLevelButton must follow, since it derives the state and from
 * it the face, scale, breathing, stars and whether the button can be pressed. It can be called
 * again whenever the progress or the gift changes. Presses go out through the two callbacks set by
 * the owner.
 */
#include "widgets/level_button.h"

#include <algorithm>
#include <string>

#include "art/sprite_names.h"
#include "audio/sound_manager.h"
#include "platform/prefs/preferences.h"
#include "platform/runtime/engine.h"
#include "platform/scene/animator.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/graphics.h"
#include "progress/join_game_helper.h"
#include "widgets/ui_builder.h"

namespace chainfall {

using platform::GameObject;
using platform::Vec2;

namespace {

constexpr float StarSize = 62;
constexpr Vec2 StarPlaces[] = {{-52, -78}, {0, -92}, {52, -78}};  // an arc under the button
constexpr float BreathScale = 1.3f;
constexpr float BreathTime = 0.7f;
constexpr const char* Breathing = "Breathing";

// Without a preferences store every value reads as 0, which leaves level 1 current and the rest
// locked.
int StoredInt(const std::string& key) {
    const platform::Preferences* prefs = platform::Engine::Current().prefs;
    return prefs ? prefs->GetInt(key) : 0;
}

}  // namespace

LevelButtonState LevelButton::StateOf(int level, int nextLevel) {
    // A stored value of 5 makes level 4 played, 5 current and 6 locked. A stored 0 is raised to 1,
    // so a new player can press level 1.
    const int current = std::max(nextLevel, 1);
    if (level < current) return LevelButtonState::Played;
    return level == current ? LevelButtonState::Current : LevelButtonState::Locked;
}

void LevelButton::ParseLevelButton(bool gift) {
    // NumLevel must be set by now, as it picks both the state and the key of the stored stars.
    state = StateOf(NumLevel, StoredInt(PrefKeys::NextLevel));
    isLock = state == LevelButtonState::Locked;
    isGift = gift;
    const float scale = state == LevelButtonState::Current ? CurrentScale : 1.f;
    GetTransform().LocalScale = {scale, scale, 0};
    Breathe(state == LevelButtonState::Current);
    if (buttonImage)
        buttonImage->sprite = state == LevelButtonState::Current  ? currentButtonSprite
                              : state == LevelButtonState::Played ? playedButtonSprite
                                                                  : lockedButtonSprite;
    if (button) button->Interactable = !isLock;
    // A played level with 0 stored stars still shows three grey ones, while -1 hides them for
    // current and locked levels.
    ShowStars(state == LevelButtonState::Played ? StoredInt(PrefKeys::LevelStars(NumLevel)) : -1);
    if (numLevelText) numLevelText->Object().SetActive(!isLock && !isGift);
    if (sprGift) sprGift->Object().SetActive(isGift);
}

// -1: no stars at all. Any value above 3 lights all three.
void LevelButton::ShowStars(int earned) {
    // The clamp turns -1 into 0 for ShownStars, while the loop below keeps using the raw value to
    // tell hidden from unlit. With 2 earned, images 0 and 1 turn yellow and image 2 stays grey.
    shownStars = std::clamp(earned, 0, int(stars.size()));
    for (int i = 0; i < int(stars.size()); ++i) {
        if (!stars[size_t(i)]) continue;
        stars[size_t(i)]->Object().SetActive(earned >= 0);
        stars[size_t(i)]->sprite = earned > i ? yellowStarSprite : greyStarSprite;
    }
}

// Only the current level breathes, between its own size and a little larger.
void LevelButton::Breathe(bool on) {
    if (!animator) return;
    if (!on) {
        animator->Stop();
        return;
    }
    animator->SetClip(Breathing, [](GameObject& o, platform::TweenManager& tweens) {
        // Each start begins from the current level's own scale, so the yoyo swings between 1.2 and
        // 1.3, 0.7 seconds each way, instead of from wherever an earlier breath stopped.
        o.GetTransform().LocalScale = {CurrentScale, CurrentScale, 0};
        return tweens.Scale(o.GetTransform(), {BreathScale, BreathScale, 0}, BreathTime)
            .SetEase(platform::Ease::InOutSine)
            .SetLoops(-1, platform::LoopType::Yoyo);
    });
    animator->SetTrigger(Breathing);
}

void LevelButton::OnButtonPressed() {
    // The lock is checked before the gift, so a gift on a locked level cannot be opened.
    if (isLock) return;
    // A gift without its callback does not fall through to opening the level; the press then only
    // clicks.
    if (isGift && OnOpenGift)
        OnOpenGift(*this);
    else if (!isGift && OnOpenLevel)
        OnOpenLevel(*this);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
}

// Makes the face first and hangs the number, stars and gift on it as children, so the scale set
// for the current level enlarges them all together.
LevelButton& LevelButton::Build(GameObject& parent, int level, Vec2 position) {
    platform::Image& face = UiBuilder::AddArt(parent, "OnLevel" + std::to_string(level),
                                              sprite_names::LevelLocked, Size, position);
    face.RaycastTarget = true;
    GameObject& object = face.Object();
    auto& self = object.AddComponent<LevelButton>();
    self.NumLevel = level;
    self.buttonImage = &face;
    self.playedButtonSprite = UiBuilder::FindSprite(sprite_names::LevelPlayed);
    self.currentButtonSprite = UiBuilder::FindSprite(sprite_names::LevelCurrent);
    // The face was created with the locked sprite, so it is kept from there instead of being
    // looked up again.
    self.lockedButtonSprite = face.sprite;
    self.yellowStarSprite = UiBuilder::FindSprite(sprite_names::StarOn);
    self.greyStarSprite = UiBuilder::FindSprite(sprite_names::StarOff);
    self.button = &object.AddComponent<platform::Button>();
    // The listener holds a reference to the component, which sits on the same object as the Button
    // that calls it.
    self.button->AddListener([&self] { self.OnButtonPressed(); });
    self.animator = &object.AddComponent<platform::Animator>();
    self.numLevelText = &UiBuilder::AddText(object, "Number", std::to_string(level), 62, {130, 90}, {0, 4});
    self.numLevelText->Outline = true;
    self.numLevelText->OutlineColor = platform::Color::Rgb(0x1E2A5A, 0.8f);
    for (size_t i = 0; i < self.stars.size(); ++i)
        self.stars[i] = &UiBuilder::AddArt(object, "Star" + std::to_string(i + 1), sprite_names::StarOff,
                                           {StarSize, StarSize}, StarPlaces[i]);
    self.sprGift = &UiBuilder::AddArt(object, "Gift", sprite_names::GiftBox, {110, 110}, {0, 6});
    self.sprGift->PreserveAspect = true;
    return self;
}

}  // namespace chainfall
