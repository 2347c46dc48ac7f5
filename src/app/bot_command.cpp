// `chainfall bot`: plays levels many times with a built-in player and reports how they went.
#include <unistd.h>

#include <iostream>
#include <thread>

#include "app/commands.h"
#include "platform/assets/asset_loader.h"
#include "platform/services/log.h"
#include "tools/bot_chart.h"
#include "tools/bot_levels.h"
#include "tools/bot_progress.h"
#include "tools/bot_report.h"
#include "tools/bot_runner.h"

namespace chainfall {
namespace {

// The command's exit statuses. BotBadUsage also covers a level range that parses but whose levels
// could not be loaded, while BotFailed means the plays ran and something about them or their
// output went wrong.
enum BotStatus : int { BotOk = 0, BotFailed = 1, BotBadUsage = 2 };

// Filled in two stages: the option parser sets the strings and run's plays, jobs and seed, then
// RunBot derives run's assetsRoot, player and levels from them before any play starts.
struct BotCommandOptions {
    std::string levels;
    std::string player = "greedy";
    std::string report;
    BotRunOptions run;
};

// hardware_concurrency may return 0 when the count is unknown, so one worker is the floor.
int DefaultJobs() {
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 0 ? int(cores) : 1;
}

std::string ChartTitle(const BotCommandOptions& options) {
    return "Pass rate by level: " + options.player + " player, " + std::to_string(options.run.plays) +
           " plays per level, seed " + std::to_string(options.run.seed);
}

bool WriteReport(const BotCommandOptions& options, const std::vector<BotLevelStats>& stats) {
    const std::filesystem::path folder = options.report;
    std::error_code ec;
    // The error code picks the overload that does not throw.
    std::filesystem::create_directories(folder, ec);
    std::string error;
    // The && stops at the first file that fails, so the error printed below belongs to that file
    // and the chart is not tried after a failed table.
    const bool written =
        WriteBotCsv(folder / "levels.csv", stats, error) &&
        WriteTextFile(folder / "difficulty.svg", DifficultyChart(stats, ChartTitle(options)), error);
    if (!written) {
        std::cerr << "chainfall bot: " << error << "\n";
        return false;
    }
    std::cout << "wrote " << (folder / "levels.csv").string() << " and "
              << (folder / "difficulty.svg").string() << "\n";
    return true;
}

// Plays each stopped play again to write the script that replays it; false when one could not be
// written.
bool WriteReplays(const BotCommandOptions& options, const std::vector<BotLevelStats>& stats,
                  const std::filesystem::path& folder) {
    std::error_code ec;
    std::string error;
    for (const BotLevelStats& level : stats)
        for (const BotStoppedPlay& play : level.stoppedPlays) {
            std::string script;
            // The setup is rebuilt from the run's options, the level and the stopped play, so
            // options.run must still hold what BotRunner::Run was given.
            PlayLevelOnce(BotRunner::SetupOf(options.run, level, play), &script);
            // Made inside the loop so that a run without stopped plays leaves no empty folder;
            // making it again for the next play does no harm.
            std::filesystem::create_directories(folder, ec);
            if (!WriteTextFile(folder / BotReplayName(level, play), script, error)) {
                std::cerr << "chainfall bot: " << error << "\n";
                return false;
            }
        }
    return true;
}

int RunBot(BotCommandOptions& options, const char* argv0) {
    platform::Log::SetMinimumLevel(platform::LogLevel::Error);
    const std::optional<BotLevelRange> range = ParseBotLevelRange(options.levels);
    if (!range) {
        std::cerr << "chainfall bot: --levels " << options.levels << " is not a range like 1-20\n";
        return BotBadUsage;
    }
    BotRunOptions& run = options.run;
    run.assetsRoot = platform::AssetLoader::DefaultRoot(argv0);
    // The option's IsMember check lets through just the two names, so whatever is not lookahead is
    // greedy.
    run.player = options.player == "lookahead" ? BotPlayerKind::Lookahead : BotPlayerKind::Greedy;
    std::string error;
    const auto levels = ShippedBotLevels(*range, run.assetsRoot, error);
    if (!levels) {
        std::cerr << "chainfall bot: " << error << "\n";
        return BotBadUsage;
    }
    run.levels = *levels;
    BotProgressLine line(std::cerr);
    // Progress is drawn on the error stream, and only when that is a terminal: a redirected log
    // gets no updates and standard output keeps just the results.
    const bool terminal = isatty(STDERR_FILENO);
    const std::vector<BotLevelStats> stats = BotRunner::Run(run, [&](const BotProgress& progress) {
        if (terminal) line.Update(progress);
    });
    // The progress line has to go before the table is printed, or the two would mix on a terminal.
    line.Clear();
    // Replays live under the report folder, so without --report this path stays empty and none are
    // written.
    const std::filesystem::path replays =
        options.report.empty() ? std::filesystem::path() : std::filesystem::path(options.report) / "stopped";
    const bool replaysWritten = replays.empty() || WriteReplays(options, stats, replays);
    // The table comes before the failure checks, so the numbers of a long run are shown even when
    // a file could not be written. An empty path is passed when the replays are incomplete.
    PrintBotTable(std::cout, stats, replaysWritten ? replays : std::filesystem::path());
    if (!replaysWritten) return BotFailed;
    if (!options.report.empty() && !WriteReport(options, stats)) return BotFailed;
    // One unopened play fails the whole command, though the table and the report are already out
    // by then.
    for (const BotLevelStats& s : stats)
        if (s.unopened > 0) return BotFailed;
    return BotOk;
}

}  // namespace

void AddBotCommand(CLI::App& app, CommandContext& context) {
    // The callback runs during parsing, after this function has returned. Its shared pointer keeps
    // alive the fields the options write into; context is held by reference and must outlive the
    // parse.
    auto options = std::make_shared<BotCommandOptions>();
    // Set before parsing, so it stands unless --jobs replaces it.
    options->run.jobs = DefaultJobs();
    auto* bot =
        app.add_subcommand("bot", "Play levels many times with a built-in player and report the pass rates");
    bot->add_option("--levels", options->levels, "Levels to play, A-B")->required();
    bot->add_option("--plays", options->run.plays, "Plays per level")
        ->default_val(100)
        ->check(CLI::PositiveNumber);
    bot->add_option("--jobs", options->run.jobs, "Worker processes (default: the number of cores)")
        ->check(CLI::PositiveNumber);
    bot->add_option("--seed", options->run.seed, "Seed of the run: the same seed gives the same numbers")
        ->default_val(1);
    bot->add_option("--player", options->player, "greedy: the longest chain; lookahead: tries each chain")
        ->check(CLI::IsMember({"greedy", "lookahead"}))
        ->default_val("greedy");
    bot->add_option("--report", options->report, "Write levels.csv and difficulty.svg into this folder");
    bot->callback([&context, options] { context.status = RunBot(*options, context.argv0); });
}

}  // namespace chainfall
