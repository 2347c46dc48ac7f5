/*
 * Keeps the powerup counts in the preferences, with a note of the one tool that is armed.
 * TakeForArming writes count and note together, and either GiveBack or MarkUsed ends that state.
 * Without preferences, reads give 0 and changes do nothing.
 */
#include "widgets/powerup_stock.h"

#include <algorithm>

#include "platform/prefs/preferences.h"
#include "platform/runtime/engine.h"
#include "progress/join_game_helper.h"

namespace chainfall {
namespace {

platform::Preferences* Prefs() {
    return platform::Engine::Current().prefs;
}

std::string KeyOf(PowerupType type) {
    return PrefKeys::NumBoosters(int(type));
}

}  // namespace

int PowerupStock::Get(PowerupType type) {
    platform::Preferences* prefs = Prefs();
    return prefs ? std::max(prefs->GetInt(KeyOf(type)), 0) : 0;
}

bool PowerupStock::TakeForArming(PowerupType type) {
    platform::Preferences* prefs = Prefs();
    // Get never returns less than 0, so a negative stored count is refused here like an empty one.
    const int held = Get(type);
    if (!prefs || held < 1) return false;
    platform::PreferencesBatch batch(prefs);
    prefs->SetInt(KeyOf(type), held - 1);
    prefs->SetInt(ArmedKey, int(type) + 1);
    return true;
}

void PowerupStock::GiveBack(PowerupType type) {
    platform::Preferences* prefs = Prefs();
    if (!prefs) return;
    platform::PreferencesBatch batch(prefs);
    prefs->SetInt(KeyOf(type), Get(type) + 1);
    prefs->DeleteKey(ArmedKey);
}

void PowerupStock::MarkUsed() {
    if (platform::Preferences* prefs = Prefs()) prefs->DeleteKey(ArmedKey);
}

int PowerupStock::Add(PowerupType type, int amount) {
    platform::Preferences* prefs = Prefs();
    if (!prefs) return 0;
    // A negative amount can take units away, but not below 0: 2 with -5 gives 0.
    const int stock = std::max(Get(type) + amount, 0);
    prefs->SetInt(KeyOf(type), stock);
    return stock;
}

void PowerupStock::Recover() {
    platform::Preferences* prefs = Prefs();
    if (!prefs || !prefs->HasKey(ArmedKey)) return;
    // Undoes the +1 of TakeForArming. A value outside the tools is deleted without returning a
    // unit; GiveBack deletes a valid one, so a second call finds nothing.
    const int armed = prefs->GetInt(ArmedKey) - 1;
    if (armed >= int(PowerupType::Crusher) && armed <= int(PowerupType::ColorBomb))
        GiveBack(PowerupType(armed));
    else
        prefs->DeleteKey(ArmedKey);
}

}  // namespace chainfall
