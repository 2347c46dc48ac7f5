/*
 * Runs the level map from arrival to the popup that starts a level. Start picks the target level,
 * then sets up the buttons and the avatar around it. Tapping a level and arriving on the map both
 * lead to SelectLevel, usually after the avatar has walked there. Two fields tie the walks
 * together: walkTask holds a walk that is still waiting to begin, and avatarLevel holds the level
 * the avatar stands on or is already heading for, with 0 meaning that it is not on this map.
 */
#include "screens/level_screen.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "audio/sound_manager.h"
#include "board/file_utils.h"
#include "board/game_configuration.h"
#include "platform/prefs/preferences.h"
#include "platform/runtime/engine.h"
#include "platform/scene/game_object.h"
#include "platform/services/ads_service.h"
#include "platform/services/random.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/graphics.h"
#include "popups/alert_popup.h"
#include "popups/game_manager.h"
#include "popups/reward_popup.h"
#include "popups/start_game_popup.h"
#include "progress/game_config_source.h"
#include "progress/gift_reward.h"
#include "progress/join_game_helper.h"
#include "screens/scenes.h"
#include "widgets/level_avatar.h"
#include "widgets/level_button.h"
#include "widgets/level_map_layout.h"
#include "widgets/level_map_widget.h"

namespace chainfall {

using platform::Engine;

namespace {

constexpr const char* Music = "MenuBGM";

}  // namespace

LevelScreen* LevelScreen::Current() {
    const GameManager* manager = GameManager::Existing();
    // The cast gives null when the running scene's screen is of another kind, so callers must
    // expect null.
    return manager ? dynamic_cast<LevelScreen*>(manager->GetScene()) : nullptr;
}

void LevelScreen::OpenLevel(LevelButton& button) {
    MoveToLevel(button.NumLevel);
}

void LevelScreen::OnEnable() {
    BaseScreen::OnEnable();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayMusic(Music);
    if (platform::AdsService* ads = Engine::Current().ads) ads->HideBanner();
}

void LevelScreen::OnDisable() {
    if (SoundManager* sound = SoundManager::Existing()) sound->StopMusic(Music);
    BaseScreen::OnDisable();
}

void LevelScreen::OnClickBack() {
    if (GameManager* manager = GameManager::Instance()) manager->OnLoadScene("SelectMap");
}

void LevelScreen::SelectLevel(int level) {
    GameManager* manager = GameManager::Instance();
    platform::Preferences* prefs = Engine::Current().prefs;
    if (!manager || !prefs) return;
    // Lives are checked before the level is loaded, so without lives the offer opens even for a
    // level that does not exist. No life is taken here.
    if (prefs->GetInt(PrefKeys::NumLives) <= 0) {
        manager->OnShowDialog<Popup>("Popups/BuyLivesPopup");
        return;
    }
    if (std::shared_ptr<LevelData> record = FileUtils::LoadLevel(level)) {
        if (auto* popup = manager->OnShowDialog<StartGamePopup>(StartGamePopup::Path))
            popup->LoadLevelData(*record);
        return;
    }
    if (auto* alert = manager->OnShowDialog<AlertPopup>("Popups/AlertPopup"))
        alert->SetText("This level does not exist.");
}

void LevelScreen::MoveToLevel(int level) {
    // Cancels an arrival walk still in its delay; otherwise it would start later and pull the
    // avatar away from the level just tapped.
    walkTask.Kill();
    // Without a button to reach or an avatar on this map there is nothing to walk, so the level is
    // selected at once.
    if (!levelMap || !levelMap->Button(level) || !levelMap->avatar || avatarLevel == 0) {
        SelectLevel(level);
        return;
    }
    // Stopped mid-walk, it sets off again from the button it is nearest to.
    const int from = levelMap->avatar->Walking() ? levelMap->AvatarNear() : avatarLevel;
    // The time grows with the distance up to WalkTime: two levels take 0.5 s, four or more take 1
    // s.
    const float seconds = std::min(WalkTime, SecondsPerLevel * float(std::abs(level - from)));
    levelMap->avatar->WalkAlong(levelMap->AvatarPath(from, level), seconds, [this, level] {
        levelMap->avatar->StartFloatingAnimation();
        SelectLevel(level);
    });
    // Set when the walk starts, not when it ends, so during a walk this is the destination. That
    // is why a new tap mid-walk asks AvatarNear for its starting point instead.
    avatarLevel = level;
}

// The reward is drawn when the gift is opened; the button shows its number again once the
// popup has credited it (a popup closed any other way leaves the gift waiting).
void LevelScreen::OpenGift(LevelButton& button) {
    const std::vector<PowerupItemConfig>& rewards = AuthoredGameConfiguration().spinRewards;
    GameManager* manager = GameManager::Instance();
    platform::Random* random = Engine::Current().random;
    if (rewards.empty() || !manager || !random) return;
    const int level = button.NumLevel;
    const PowerupItemConfig& reward = rewards[size_t(random->Range(0, int(rewards.size())))];
    auto* popup = manager->OnShowDialog<RewardPopup>(RewardPopup::Path, RewardPopup::Gift{reward, level});
    // The level is copied but the button is held by reference, so the button has to outlive the
    // popup.
    if (popup)
        popup->SetActionClose([&button, level] { button.ParseLevelButton(GiftReward::IsWaiting(level)); });
}

// A gift is put on every seventh level ahead of the player once, and waits there until opened.
void LevelScreen::ParseButtons(int current) {
    platform::Preferences* prefs = Engine::Current().prefs;
    // Taking the larger of the two keeps new gifts off levels already passed. With current 20 and
    // target 21 the first new gift goes on 28. On an earlier map the target falls back to its
    // first level, and current, being higher than the whole map, stops new gifts there.
    const int ahead = std::max(current, targetLevel);
    for (LevelButton* button : levelMap->buttons) {
        const int level = button->NumLevel;
        bool gift = GiftReward::IsWaiting(level);
        if (!gift && level > ahead && level % GiftEvery == 0 && prefs) {
            prefs->SetInt(PrefKeys::LevelGift(level), 1);
            gift = true;
        }
        button->ParseLevelButton(gift);
        button->OnOpenGift = [this](LevelButton& b) { OpenGift(b); };
        button->OnOpenLevel = [this](LevelButton& b) { OpenLevel(b); };
    }
}

void LevelScreen::Start() {
    BaseScreen::Start();
    if (!levelMap) return;
    const int current = std::max(JoinGameHelper::GetCurrentLevel(), 1);
    // The range is inclusive: a map of a hundred levels that starts at 101 ends at 200. A next
    // level outside it is replaced by the map's first. This has to be settled before the calls
    // below, which all use targetLevel.
    const int first = levelMap->FirstLevel(), last = first + LevelMapLayout::Levels - 1;
    targetLevel = JoinGameHelper::GetNextLevel();
    if (targetLevel < first || targetLevel > last) targetLevel = first;
    levelMap->CentreOn(targetLevel);
    ParseButtons(current);
    PlaceAvatar(current);
}

// On a map beyond the player's progress there is no avatar. Coming back from a level of this
// map, the avatar walks on from it; otherwise it stands on the level to play.
void LevelScreen::PlaceAvatar(int current) {
    LevelAvatar* avatar = levelMap->avatar;
    // Returning here leaves avatarLevel at 0, which makes MoveToLevel skip the walk on such a map.
    if (current < levelMap->FirstLevel()) {
        avatar->Object().SetActive(false);
        return;
    }
    const int played = JoinGameHelper::GetLastLevel();
    // The last level played has no button when it belongs to another map, so there is nowhere to
    // walk from.
    if (!levelMap->Button(played)) {
        avatar->PlaceAt(levelMap->AvatarSpot(targetLevel));
        avatar->StartFloatingAnimation();
        avatarLevel = targetLevel;
        SelectUnlessPopupOpen(targetLevel);
        return;
    }
    avatar->PlaceAt(levelMap->AvatarSpot(played));
    avatarLevel = played;
    WalkOn(played, targetLevel);
}

void LevelScreen::WalkOn(int from, int to) {
    platform::TweenManager* tweens = Engine::Current().tweens;
    if (!tweens) return;
    // The handle is kept so that a tap or the end of the screen can cancel the wait. Until the
    // delay runs out avatarLevel is still the level played, and a tap in that time walks from
    // there.
    walkTask = tweens->Delay(WalkDelay, [this, from, to] {
        avatarLevel = to;
        levelMap->avatar->WalkAlong(levelMap->AvatarPath(from, to), WalkTime, [this, to] {
            levelMap->avatar->StartFloatingAnimation();
            SelectUnlessPopupOpen(to);
        });
    });
}

void LevelScreen::SelectUnlessPopupOpen(int level) {
    GameManager* manager = GameManager::Existing();
    // An arrival must not open its popup over one the player opened meanwhile, during the half
    // second of delay and the second of walking. A tapped level skips this check.
    if (manager && manager->OpenPopups().empty()) SelectLevel(level);
}

void LevelScreen::OnDestroy() {
    // The waiting callback uses this screen, so it must not fire once the screen is gone.
    walkTask.Kill();
    BaseScreen::OnDestroy();
}

void LevelScreen::Update(float) {
    if (TakeBackKey()) OnClickBack();
}

}  // namespace chainfall
