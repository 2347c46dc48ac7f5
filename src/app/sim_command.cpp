// `chainfall sim`: the game headless from a script of touches and taps; prints the state as JSON.
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/command_line.h"
#include "app/commands.h"
#include "platform/assets/asset_loader.h"
#include "platform/services/log.h"
#include "tools/level_files.h"
#include "tools/sim_runner.h"

namespace chainfall {
namespace {

// "KEY=N" with N a decimal integer, else a message and false.
bool ParsePrefs(const std::vector<std::string>& given, std::vector<std::pair<std::string, int>>& out) {
    // Stops at the first bad entry; the pairs before it remain in out.
    for (const std::string& entry : given) {
        const size_t equals = entry.find('=');
        // Without an equals sign, substr(0, npos) makes the whole entry the key and the value
        // stays empty, which is refused below. Only the first sign splits: "a=b=3" gives "a" and
        // "b=3", and the latter is no number.
        const std::string key = entry.substr(0, equals),
                          value = equals == std::string::npos ? "" : entry.substr(equals + 1);
        int number = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
        // The end test refuses trailing text such as "5x", and the error test refuses a number too
        // large for int. "-5" passes, "+5" does not.
        if (key.empty() || value.empty() || error != std::errc() || end != value.data() + value.size()) {
            std::cerr << "chainfall sim: --pref " << entry << ": expected KEY=N with N a whole number\n";
            return false;
        }
        // Appended in the order given; a repeated key yields two pairs, not a replacement.
        out.emplace_back(key, number);
    }
    return true;
}

}  // namespace

void AddSimCommand(CLI::App& app, CommandContext& context) {
    // The option targets are shared pointers copied into the callback, so they outlive this
    // function. The context is held by reference and must itself last until parsing is done.
    auto options = std::make_shared<SimOptions>();
    auto scriptPath = std::make_shared<std::string>();
    auto adsChoice = std::make_shared<std::string>("ready");
    auto* sim = app.add_subcommand("sim", "Play the game headless from a script and print the state as JSON");
    sim->footer(ExitStatusHelp);
    auto* level = sim->add_option("--level", options->level, "Level number or path to a level file");
    sim->add_option("--start", options->start, "Launch into this scene instead of a level")
        ->check(CLI::IsMember({"Home", "SelectMap", "Level", "Editor"}))
        ->excludes(level);
    sim->add_option("--clock", options->clock, "Wall clock at launch, UTC")->default_val(options->clock);
    sim->add_option("--lives", options->lives, "Lives before the launch")->check(AtLeast(0));
    sim->add_option("--ads", *adsChoice, "ready: rewarded ads are ready; none: never")
        ->check(CLI::IsMember({"ready", "none"}))
        ->default_val("ready");
    sim->add_option("--script", *scriptPath, "Script file (default: standard input)");
    sim->add_option("--seed", options->seed, "Seed of the game's random generator")->default_val(1);
    sim->add_option("--stock", options->stock, "Stock of every powerup before the start")->check(AtLeast(0));
    sim->add_option("--coins", options->coins, "Coin balance before the start")->check(AtLeast(0));
    auto prefs = std::make_shared<std::vector<std::string>>();
    sim->add_option("--pref", *prefs, "KEY=N: a saved integer before the launch (repeatable)");
    sim->add_option("--data-dir", options->dataDir, "Keep preferences in this folder (default: in memory)")
        ->check(NamedFolder());
    sim->add_option("--promo-url", options->promoUrl, "Address of the promotion document shown on Home")
        ->check(HttpAddress());
    sim->add_option("--audio-out", options->audioOut,
                    "Write what the mixer played, in game time, to this WAV file");
    sim->callback([&context, options, scriptPath, adsChoice, prefs] {
        // Set before any other work, so that lesser log messages do not mix with the output.
        platform::Log::SetMinimumLevel(platform::LogLevel::Error);
        if (!ParsePrefs(*prefs, options->prefs)) {
            context.status = SimBadInput;
            return;
        }
        // Neither option is marked as required, so the case where both are absent is caught here;
        // giving both is already refused by excludes.
        if (options->level.empty() && options->start.empty()) {
            std::cerr << "chainfall sim: give --level or --start\n";
            context.status = SimBadInput;
            return;
        }
        // The IsMember check leaves just "ready" and "none", so anything but "ready" means none.
        options->adsReady = *adsChoice == "ready";
        // Needed by the level check that follows as well as by the runner. A problem with the
        // level counts only if a level was given, so a run with --start passes the check with an
        // empty one.
        options->assetsRoot = platform::AssetLoader::DefaultRoot(context.argv0);
        // Before the script is read: a wrong level is said at once, not after standard input ends.
        if (std::string problem = LevelFiles(options->assetsRoot).ProblemWith(options->level);
            !options->level.empty() && !problem.empty()) {
            std::cerr << "chainfall sim: " << problem << "\n";
            context.status = SimBadInput;
            return;
        }
        // Made only now, when the preferences, the ads choice and the assets root have all been
        // filled in.
        SimRunner runner(*options);
        // An empty path, the default, means the script comes from standard input.
        if (scriptPath->empty()) {
            context.status = runner.Run(std::cin, std::cout, std::cerr);
            return;
        }
        std::error_code ec;
        std::ifstream script;
        // Folders are ruled out first because on some systems opening one as a stream succeeds and
        // only reading fails. The error_code overload keeps is_directory from throwing on a path
        // it cannot examine.
        if (!std::filesystem::is_directory(*scriptPath, ec)) script.open(*scriptPath);
        // Covers both a folder, which was never opened, and a file that failed to open; the second
        // is_directory call only picks the wording.
        if (!script.is_open()) {
            std::cerr << "chainfall sim: --script " << *scriptPath << ": "
                      << (std::filesystem::is_directory(*scriptPath, ec) ? "is a folder, not a script file"
                                                                         : "cannot be read")
                      << "\n";
            context.status = SimBadInput;
            return;
        }
        context.status = runner.Run(script, std::cout, std::cerr);
    });
}

}  // namespace chainfall
