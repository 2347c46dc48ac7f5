/*
 * Runs the map strip: where it stands, how it glides to an island, and where clicks lead. Start
 * works out currentMap from the saved progress and places the strip, and OnClickMapLock later
 * scrolls back to that same map. Both the jump and the glide go through PutStrip, so each step
 * also cancels leftover scrolling.
 */
#include "screens/select_map_screen.h"

#include <algorithm>

#include "audio/sound_manager.h"
#include "platform/prefs/preferences.h"
#include "platform/runtime/engine.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "popups/game_manager.h"
#include "popups/open_map_lock_popup.h"
#include "popups/popup_services.h"
#include "progress/join_game_helper.h"
#include "screens/scenes.h"

namespace chainfall {

platform::Vec2 SelectMapScreen::IslandPosition(int map) {
    // The strip is 3000 high with its origin in the middle, so map 0 sits at -1200, map 3 at 0 and
    // map 6 at 1200.
    const float y = -StripHeight() / 2 + 100 + IslandSpacing / 2 + float(map) * IslandSpacing;
    return {map % 2 ? 170.f : -170.f, y};
}

float SelectMapScreen::StripY(int map) {
    // The strip can shift (3000 - 1420) / 2 = 790 either way before its end enters the view: map 2
    // gives 400, while map 0 would need 1200 and stops at 790.
    const float reach = (StripHeight() - ViewHeight) / 2;
    return std::clamp(-IslandPosition(map).y, -reach, reach);
}

void SelectMapScreen::PutStrip(float y) {
    if (!tranMaps) return;
    tranMaps->SetAnchoredPosition({0, y});
    // Speed left from a drag would carry the strip away from the place just set.
    if (scroll) scroll->Velocity = 0;
}

void SelectMapScreen::MoveToIsland(int map) {
    if (!tranMaps) return;
    // Two running moves would both write the strip's position.
    moving.Kill();
    const float from = tranMaps->AnchoredPosition().y, to = StripY(map);
    moving = platform::Engine::Current()
                 .tweens->To([this, from, to](float t) { PutStrip(from + (to - from) * t); }, MoveSeconds)
                 .SetEase(platform::Ease::Linear);
}

void SelectMapScreen::OnSelectMap(int map) {
    PopupServices::PlayButtonClick();
    if (map < JoinGameHelper::MAP_MAX) return _LoadMap(map);
    if (GameManager* manager = GameManager::Instance())
        manager->OnShowDialog<OpenMapLockPopup>(OpenMapLockPopup::Path);
}

void SelectMapScreen::_LoadMap(int map) {
    JoinGameHelper::StartMap(map);
    if (GameManager* manager = GameManager::Instance()) manager->OnLoadScene("Level");
}

void SelectMapScreen::OnClickMapLock() {
    MoveToIsland(currentMap);
}

void SelectMapScreen::OnClickBack() {
    PopupServices::PlayButtonClick();
    if (GameManager* manager = GameManager::Instance()) manager->OnLoadScene("Home");
}

// A map entered for the first time is reached from the one before it; otherwise the strip
// opens on the player's map.
void SelectMapScreen::Start() {
    BaseScreen::Start();
    platform::Preferences* prefs = platform::Engine::Current().prefs;
    // Progress beyond the last map still counts as the last real one, never the entry still to
    // come.
    currentMap = std::min(JoinGameHelper::MapOfLevel(prefs ? prefs->GetInt(PrefKeys::NextLevel) : 0),
                          JoinGameHelper::MAP_MAX - 1);
    if (JoinGameHelper::IsUnlockedNewMap()) {
        PutStrip(StripY(std::max(currentMap - 1, 0)));
        MoveToIsland(currentMap);
        // Cleared once used, so the next visit opens directly on the map.
        JoinGameHelper::SetUnlockedNewMap(false);
    } else {
        PutStrip(StripY(currentMap));
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayMusic(Music);
}

void SelectMapScreen::Update(float) {
    if (TakeBackKey()) OnClickBack();
}

void SelectMapScreen::OnDisable() {
    if (SoundManager* sound = SoundManager::Existing()) sound->StopMusic(Music);
}

void SelectMapScreen::OnDestroy() {
    // The tween's callback holds this screen and must not run after it is gone.
    moving.Kill();
    BaseScreen::OnDestroy();
}

}  // namespace chainfall
