#pragma once

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "common/sim_play.h"
#include "platform/services/log.h"
#include "tools/sim_runner.h"

namespace chainfall::test {

using Json = nlohmann::json;

// Three long chains that win level 1 with seed 1, each followed by a settle.
inline constexpr const char* WinsLevel1 =
    "swipe 0 3 1 4 1 5 2 5 3 5 4 5 5 5 4 6 5 6\nsettle\n"
    "swipe 0 1 0 2 0 3 0 4 1 3 2 4\nsettle\n"
    "swipe 0 3 1 4 1 5 1 6 2 5 3 5 3 6\nsettle\n";

// Path of a level file under tests/fixtures/scenarios.
std::string ScenarioFixture(const std::string& name);

// One level played headless through the same runner as `chainfall sim`: script lines go through
// the real touch path and every `dump` comes back parsed.
class Scenario {
public:
    explicit Scenario(std::string level, uint32_t seed = 1);
    ~Scenario();

    // Loads the level and plays until board input opens; false with the message in Errors().
    bool Start();
    // Runs the script lines; returns the dumps they printed. A failing command stops the script
    // and leaves its status in Status() and its message in Errors().
    std::vector<Json> Play(const std::string& script);
    Json Dump();

    int Status() const { return status; }
    std::string Errors() const { return err.str(); }
    SimRunner& Runner() { return runner; }
    // Error lines the game logged (a system's catch-all writes one for every failure it swallows).
    const std::vector<std::string>& LoggedErrors() const { return loggedErrors; }

private:
    std::vector<std::string> loggedErrors;
    platform::Log::Sink previousSink;
    SimRunner runner;
    std::ostringstream err;
    int status = SimOk;
};

// The cell (x, y) of a dump.
const Json& CellAt(const Json& dump, int x, int y);
// Colour of a tile cell, else its content ("hole", "blocker", "empty", ...).
std::string What(const Json& dump, int x, int y);
// The board of a dump, one string per row, cells as What() gives them, separated by spaces.
std::vector<std::string> Rows(const Json& dump);
// How many events of `name` the dump counts under destroyed[group]; 0 when absent.
int Destroyed(const Json& dump, const std::string& group, const std::string& name);
int DestroyedTotal(const Json& dump, const std::string& group);
// Cells whose overlay is `overlay`.
int OverlayCount(const Json& dump, const std::string& overlay);

}  // namespace chainfall::test
