/*
 * Runs script text against a level and turns what it prints into JSON that tests can query. The
 * constructor prepares the runner and diverts the log, Start brings the level up, and Play then
 * parses a script, executes its commands in order and reads back one JSON value per printed line.
 * Messages from Start and Play gather in one stream. The free functions after the class's methods
 * work on a dump alone and do not touch the runner.
 */
#include "scenarios/scenario.h"

#include <stdexcept>

#include "tools/sim_script.h"

namespace chainfall::test {
namespace {

SimOptions Options(std::string level, uint32_t seed) {
    SimOptions options;
    options.level = std::move(level);
    options.seed = seed;
    options.assetsRoot = CHAINFALL_SOURCE_ASSETS;
    return options;
}

}  // namespace

std::string ScenarioFixture(const std::string& name) {
    return std::string(CHAINFALL_TEST_FIXTURES) + "/scenarios/" + name;
}

Scenario::Scenario(std::string level, uint32_t seed) : runner(Options(std::move(level), seed)) {
    platform::Log::SetMinimumLevel(platform::LogLevel::Error);
    // The sink captures `this`, so it must not outlive the object; the destructor puts the
    // previous sink back. Scenarios that overlap therefore have to be destroyed in reverse order.
    previousSink = platform::Log::SetSink([this](platform::LogLevel level, std::string_view line) {
        if (level == platform::LogLevel::Error) loggedErrors.emplace_back(line);
    });
}

Scenario::~Scenario() {
    platform::Log::SetSink(previousSink);
}

bool Scenario::Start() {
    if (runner.Start(err)) return true;
    status = SimBadInput;
    return false;
}

std::vector<Json> Scenario::Play(const std::string& text) {
    std::vector<Json> dumps;
    std::istringstream in(text);
    SimScriptError error;
    auto script = SimScript::Parse(in, error);
    if (!script) {
        err << error.message << "\n";
        status = SimBadInput;
        return dumps;
    }
    std::ostringstream out;
    // A failed command ends the run, but the dumps printed before it are still parsed and
    // returned.
    for (const SimCommand& command : script->commands)
        if (!runner.Execute(command, out, err, status)) break;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) dumps.push_back(Json::parse(line));
    return dumps;
}

Json Scenario::Dump() {
    auto dumps = Play("dump");
    if (dumps.size() != 1) throw std::runtime_error("dump printed nothing: " + Errors());
    return dumps.front();
}

const Json& CellAt(const Json& dump, int x, int y) {
    // Cells are stored row by row: at width 4, cell (1, 2) is entry 1 + 2 * 4 = 9.
    return dump.at("cells").at(size_t(x + y * dump.at("width").get<int>()));
}

std::string What(const Json& dump, int x, int y) {
    const Json& cell = CellAt(dump, x, y);
    for (const char* key : {"color", "blocker", "collectible"})
        if (!cell.at(key).is_null()) return cell.at(key).get<std::string>();
    return cell.at("content").get<std::string>();
}

std::vector<std::string> Rows(const Json& dump) {
    std::vector<std::string> rows;
    for (int y = 0; y < dump.at("height").get<int>(); ++y) {
        std::string row;
        for (int x = 0; x < dump.at("width").get<int>(); ++x) row += (x ? " " : "") + What(dump, x, y);
        rows.push_back(row);
    }
    return rows;
}

int Destroyed(const Json& dump, const std::string& group, const std::string& name) {
    const Json& counts = dump.at("destroyed").at(group);
    // at() would throw for a name that is not listed, so its presence is tested first.
    return counts.contains(name) ? counts.at(name).get<int>() : 0;
}

int DestroyedTotal(const Json& dump, const std::string& group) {
    int total = 0;
    for (const auto& [name, count] : dump.at("destroyed").at(group).items()) total += count.get<int>();
    return total;
}

int OverlayCount(const Json& dump, const std::string& overlay) {
    int n = 0;
    for (const Json& cell : dump.at("cells")) n += cell.at("overlay") == overlay;
    return n;
}

}  // namespace chainfall::test
