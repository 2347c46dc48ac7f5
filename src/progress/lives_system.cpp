#include "progress/lives_system.h"

#include <algorithm>

#include "board/game_configuration.h"
#include "platform/prefs/preferences.h"
#include "platform/runtime/engine.h"
#include "progress/join_game_helper.h"

namespace chainfall {
namespace {

platform::Preferences* Prefs() { return platform::Engine::Current().prefs; }

void Store(int lives) {
    if (platform::Preferences* prefs = Prefs()) prefs->SetInt(PrefKeys::NumLives, lives);
}

}  // namespace

int LivesSystem::Lives() {
    platform::Preferences* prefs = Prefs();
    return prefs ? prefs->GetInt(PrefKeys::NumLives, 0) : 0;
}

void LivesSystem::AddLife(const GameConfiguration& config) { Store(std::min(Lives() + 1, config.MaxLives)); }

void LivesSystem::RemoveLife(const GameConfiguration&) { Store(std::max(Lives() - 1, 0)); }

void LivesSystem::Refill(const GameConfiguration& config) { Store(config.MaxLives); }

void LivesSystem::StoreFullWhenAbsent(const GameConfiguration& config) {
    if (platform::Preferences* prefs = Prefs(); prefs && !prefs->HasKey(PrefKeys::NumLives)) Refill(config);
}

}  // namespace chainfall
