/*
 * Keeps the number of lives as one integer in the preferences. Each change works out the wanted
 * number and hands it to one writer that clamps it, so the range rule sits in a single place.
 * Without preferences, reads give 0 and writes do nothing.
 */
#include "progress/lives_system.h"

#include <algorithm>

#include "board/game_configuration.h"
#include "platform/prefs/preferences.h"
#include "platform/runtime/engine.h"
#include "progress/join_game_helper.h"

namespace chainfall {
namespace {

platform::Preferences* Prefs() {
    return platform::Engine::Current().prefs;
}

// A stored count outside 0..MaxLives (a lowered MaxLives, a hand-edited store) comes back inside.
void Store(int lives, const GameConfiguration& config) {
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow: a
    // MaxLives of -1 stores 0.
    if (platform::Preferences* prefs = Prefs())
        prefs->SetInt(PrefKeys::NumLives, std::clamp(lives, 0, std::max(config.MaxLives, 0)));
}

}  // namespace

int LivesSystem::Lives() {
    platform::Preferences* prefs = Prefs();
    return prefs ? prefs->GetInt(PrefKeys::NumLives, 0) : 0;
}

void LivesSystem::AddLife(const GameConfiguration& config) {
    Store(Lives() + 1, config);
}

void LivesSystem::RemoveLife(const GameConfiguration& config) {
    Store(Lives() - 1, config);
}

void LivesSystem::Refill(const GameConfiguration& config) {
    Store(config.MaxLives, config);
}

void LivesSystem::SetLives(const GameConfiguration& config, int lives) {
    Store(lives, config);
}

// A stored 0 counts as present, so a player who has run out is not refilled here.
void LivesSystem::StoreFullWhenAbsent(const GameConfiguration& config) {
    if (platform::Preferences* prefs = Prefs(); prefs && !prefs->HasKey(PrefKeys::NumLives)) Refill(config);
}

}  // namespace chainfall
