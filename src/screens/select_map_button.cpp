/*
 * Turns the saved next level into one of three looks and routes clicks by the look last shown.
 * Refresh clears every decoration, then hands over to one Show method, which records its look in
 * shown. OnClickMap goes by that record and doesn't read the progress again, so a click matches
 * what is on screen until the next Refresh.
 */
#include "screens/select_map_button.h"

#include <algorithm>
#include <string>

#include "platform/prefs/preferences.h"
#include "platform/runtime/engine.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/graphics.h"
#include "progress/join_game_helper.h"

namespace chainfall {

namespace {

const platform::Color LockedTint = platform::Color::Rgb(0x8C8A99);

}  // namespace

// The player's map is the one holding the level to play next, the same map Home's play opens;
// on the last level of a map that map is still current ("100/100"), not the next.
void SelectMapButton::Refresh() {
    for (platform::GameObject* part : {tranLock, tranUnlock, tranStar})
        if (part) part->SetActive(false);
    // The marker's bob loops without end, so only a kill stops it when the look changes.
    anim.Kill();
    platform::Preferences* prefs = platform::Engine::Current().prefs;
    // A stored 0, or no preferences at all, counts as level 1.
    const int next = std::max(prefs ? prefs->GetInt(PrefKeys::NextLevel) : 0, 1);
    const int current = JoinGameHelper::MapOfLevel(next);
    if (map >= JoinGameHelper::MAP_MAX || map > current) return ShowLocked();
    if (map == current) return ShowCurrent(next);
    ShowCompleted();
}

void SelectMapButton::ShowLocked() {
    shown = Look::Locked;
    if (tranLock) tranLock->SetActive(true);
    if (island) island->color = LockedTint;
}

void SelectMapButton::ShowCurrent(int nextLevel) {
    shown = Look::Current;
    if (island) island->color = platform::Color::White();
    // With 100 levels per map, next level 250 on map 2 reads "50/100".
    if (txtLevel)
        txtLevel->Value = std::to_string(nextLevel - map * JoinGameHelper::LevelsPerMap) + "/" +
                          std::to_string(JoinGameHelper::LevelsPerMap);
    if (!tranUnlock) return;
    tranUnlock->SetActive(true);
    platform::Transform& marker = tranUnlock->GetTransform();
    // A killed bob can leave the marker part-way scaled; the new one has to start from 1.
    marker.LocalScale = {1, 1, 1};
    if (platform::TweenManager* tweens = platform::Engine::Current().tweens)
        anim = tweens->Scale(marker, {1.08f, 1.08f, 1}, 0.6f)
                   .SetEase(platform::Ease::InOutSine)
                   .SetLoops(-1, platform::LoopType::Yoyo);
}

void SelectMapButton::ShowCompleted() {
    shown = Look::Completed;
    if (island) island->color = platform::Color::White();
    if (tranStar) tranStar->SetActive(true);
    const int lit = JoinGameHelper::GetMinStarMap(map);
    for (size_t i = 0; i < imgStars.size(); ++i)
        if (imgStars[i]) imgStars[i]->sprite = int(i) < lit ? onStarSprite : offStarSprite;
}

void SelectMapButton::OnClickMap() {
    // The entry at MAP_MAX looks locked too, but its click goes to onSelect.
    if (shown == Look::Locked && map < JoinGameHelper::MAP_MAX) {
        if (onLocked) onLocked();
        return;
    }
    if (onSelect) onSelect(map);
}

}  // namespace chainfall
