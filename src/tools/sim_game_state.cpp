/*
 * Fills the dump's JSON with the state around a level, drawn from the saved keys, the wall clock,
 * the current scene and the configuration. AddGameState sets the keys, and small helpers work out
 * the values that need a default or a limit. The ordered JSON type keeps keys as they were
 * inserted, so the order of the assignments is the order in the output.
 */
#include "tools/sim_game_state.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>

#include "board/board_enums.h"
#include "board/game_configuration.h"
#include "platform/runtime/runtime.h"
#include "progress/game_config_source.h"
#include "progress/join_game_helper.h"
#include "progress/utc_time_text.h"
#include "screens/game_screen.h"
#include "tools/sim_buttons.h"
#include "tools/sim_level_map.h"
#include "tools/sim_promo.h"

namespace chainfall {
namespace {

using Json = nlohmann::ordered_json;

// A missing key means that no count was ever saved, which stands for full lives. A saved 0 must
// stay 0, so the key is asked for instead of judging by the value.
int Lives(const platform::Preferences& prefs, const GameConfiguration& config) {
    return prefs.HasKey(PrefKeys::NumLives) ? prefs.GetInt(PrefKeys::NumLives) : config.MaxLives;
}

// From the wall clock to the saved moment the next life is due: what the lives timer counts
// down, also in a scene without one.
Json NextLifeSeconds(platform::Runtime& runtime, const GameConfiguration& config) {
    platform::Preferences& prefs = runtime.Prefs();
    // Null when lives are full, as no life is due then, whatever time is still saved.
    if (Lives(prefs, config) >= config.MaxLives) return nullptr;
    const std::optional<std::chrono::system_clock::time_point> due =
        ParseUtc(prefs.GetString(PrefKeys::NextLifeTime));
    // A saved time that is missing or does not parse also gives null, not 0, which would mean that
    // the life is due now.
    if (!due) return nullptr;
    // Rounded up, so 0.2 s left shows as 1 and 0 appears only once the moment has come. A moment 5
    // s past gives -5, which the limit below turns into 0.
    const auto left = std::chrono::ceil<std::chrono::seconds>(*due - runtime.GetClock().Now()).count();
    return std::max<long long>(left, 0);
}

Json Stock(const platform::Preferences& prefs) {
    Json stock = Json::object();
    // All four kinds are listed, also those with a count of 0.
    for (auto [name, type] :
         {std::pair{"crusher", PowerupType::Crusher}, std::pair{"bomb", PowerupType::Bomb},
          std::pair{"swap", PowerupType::Swap}, std::pair{"colorbomb", PowerupType::ColorBomb}})
        stock[name] = prefs.GetInt(PrefKeys::NumBoosters(int(type)));
    return stock;
}

// Every level of the maps, and a level file played under a number past them.
Json LevelStars(const platform::Preferences& prefs) {
    Json stars = Json::object();
    int last = JoinGameHelper::LEVEL_MAX;
    if (const GameScreen* screen = GameScreen::Current()) last = std::max(last, screen->LevelNumber());
    // A level without stars is left out, so a missing entry reads as 0. Counting upwards puts "2"
    // before "10", which sorting by text would not.
    for (int level = 1; level <= last; ++level)
        if (const int best = prefs.GetInt(PrefKeys::LevelStars(level)); best > 0)
            stars[std::to_string(level)] = best;
    return stars;
}

}  // namespace

void AddGameState(Json& state, platform::Runtime& runtime) {
    const GameConfiguration& config = AuthoredGameConfiguration();
    platform::Preferences& prefs = runtime.Prefs();
    const std::string scene = runtime.CurrentScene().Name();
    state["scene"] = scene.empty() ? Json(nullptr) : Json(scene);
    state["dialogs"] = SimDialogs();
    state["buttons"] = SimButtonNames(SimButtons(runtime));
    // A player with no saved coins has the configured starting amount. Either amount shows as 0
    // when negative.
    state["coins"] = prefs.HasKey(PrefKeys::NumCoins) ? std::max(prefs.GetInt(PrefKeys::NumCoins), 0)
                                                      : std::max(config.InitialCoins, 0);
    state["lives"] = Lives(prefs, config);
    state["nextLifeSeconds"] = NextLifeSeconds(runtime, config);
    state["stock"] = Stock(prefs);
    // Levels count from 1, so a saved value below that shows as 1.
    state["nextLevel"] = std::max(prefs.GetInt(PrefKeys::NextLevel), 1);
    state["map"] = JoinGameHelper::GetMapSelected();
    state["levelStars"] = LevelStars(prefs);
    state["clock"] = FormatUtc(runtime.GetClock().Now());
    state["levelMap"] = SimLevelMap();
    state["promo"] = SimPromo(runtime);
}

}  // namespace chainfall
