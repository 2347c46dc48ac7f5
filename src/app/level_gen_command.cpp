// `chainfall level-gen` drafts levels; `chainfall level-tune` moves their move counts towards the
// difficulty curve from a bot report.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>

#include "app/commands.h"
#include "platform/assets/asset_error.h"
#include "platform/assets/asset_loader.h"
#include "platform/assets/json_document.h"
#include "tools/level_gen.h"
#include "tools/level_gen_curve.h"
#include "tools/level_gen_json.h"
#include "tools/level_gen_tune.h"

namespace chainfall {
namespace {

namespace fs = std::filesystem;

// BadUsage also covers a folder that does not exist and a report that could not be read.
enum LevelToolStatus : int { Done = 0, Failed = 1, BadUsage = 2 };

// "31-600" or "42".
bool ParseRange(const std::string& text, int& first, int& last) {
    // No leading zero and at most six digits, so std::stoi below cannot overflow. "31-600" gives
    // 31 and 600, "42" gives 42 and 42; "0" and "1000000" do not match.
    static const std::regex range(R"(([1-9][0-9]{0,5})(?:-([1-9][0-9]{0,5}))?)");
    std::smatch m;
    if (!std::regex_match(text, m, range)) return false;
    first = std::stoi(m[1]);
    last = m[2].matched ? std::stoi(m[2]) : first;
    // A reversed range such as "9-3" matches the pattern and is refused here.
    return first <= last;
}

// An empty choice means the option was not given. Both commands write into this folder, so without
// one they change the shipped level records themselves.
fs::path LevelsFolder(const std::string& chosen, const CommandContext& context) {
    return chosen.empty() ? platform::AssetLoader::DefaultRoot(context.argv0) / "Levels" : fs::path(chosen);
}

bool WriteText(const fs::path& file, const std::string& text) {
    // Existing content is replaced. When the file does not open, the stream is already in a failed
    // state and the output does nothing, so the test at the end catches that too.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    return bool(out);
}

struct GenArgs {
    std::string levels;
    std::string out;
    uint32_t variant = 0;
};

int RunLevelGen(const GenArgs& args, const CommandContext& context) {
    int first = 0, last = 0;
    if (!ParseRange(args.levels, first, last)) {
        std::cerr << "chainfall level-gen: --levels " << args.levels << " is not a range like 31-600\n";
        return BadUsage;
    }
    const fs::path folder = LevelsFolder(args.out, context);
    std::error_code ec;
    // The folder is not created here, so a mistyped name is reported instead of filled with
    // drafts.
    if (!fs::is_directory(folder, ec)) {
        std::cerr << "chainfall level-gen: " << folder.string() << " is not a folder\n";
        return BadUsage;
    }
    // Both ends are included. The first file that cannot be written ends the run, and drafts
    // written before it stay in place.
    for (int n = first; n <= last; ++n) {
        const fs::path file = folder / (std::to_string(n) + ".json");
        if (!WriteText(file, LevelJsonText(GenerateLevel(n, args.variant)))) {
            std::cerr << "chainfall level-gen: cannot write " << file.string() << "\n";
            return Failed;
        }
    }
    // For 31-600 this is 600 - 31 + 1 = 570.
    std::cout << "Wrote " << last - first + 1 << " level drafts to " << folder.string() << "\n";
    return Done;
}

// Rounds to the nearest whole percent: 0.456 becomes 46 %.
std::string Percent(double rate) {
    return std::to_string(int(std::lround(rate * 100))) + " %";
}

// One level of the report: its new move count written back, or why not.
bool TuneOne(const MeasuredLevel& row, const fs::path& folder, int& changed) {
    const std::string shown = "Levels/" + std::to_string(row.level) + ".json";
    std::ifstream in(folder / (std::to_string(row.level) + ".json"), std::ios::binary);
    // The extra parentheses around the first iterator keep the line from being read as a function
    // declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that did not open has failed without reaching an end, which is what this looks for.
    if (!in && !in.eof()) {
        std::cout << shown << ": cannot be read\n";
        return false;
    }
    int moves = 0;
    try {
        // The record is parsed only to learn its present move count; a malformed one is reported
        // and left as it is.
        moves = LevelData::FromJson(platform::ParseDocument(text, shown), shown).Moves;
    } catch (const std::exception& e) {
        std::cout << shown << ": " << e.what() << "\n";
        return false;
    }
    const int tuned = TunedMoves(row.level, moves, row.passRate);
    // Already right for its pass rate: the file is not touched and the level is not counted as
    // changed.
    if (tuned == moves) return true;
    // The text that was read is edited and written back, rather than a new record made from the
    // parsed data.
    ReplaceMoves(text, tuned);
    if (!WriteText(folder / (std::to_string(row.level) + ".json"), text)) {
        std::cout << shown << ": cannot be written\n";
        return false;
    }
    const PassBand band = TargetBand(row.level);
    std::cout << shown << ": passes " << Percent(row.passRate) << ", band " << Percent(band.low) << " to "
              << Percent(band.high) << ": Moves " << moves << " -> " << tuned << "\n";
    // Counted only after the write, so the closing summary leaves out levels that failed.
    ++changed;
    return true;
}

int RunLevelTune(const std::string& report, const std::string& levels, const CommandContext& context) {
    const fs::path folder = LevelsFolder(levels, context);
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        std::cerr << "chainfall level-tune: " << folder.string() << " is not a folder\n";
        return BadUsage;
    }
    std::ifstream in(report);
    std::string error;
    // A report that did not open gives no rows, so it takes the same way out as one that could not
    // be parsed.
    const auto rows = in ? ReadBotReport(in, error) : std::nullopt;
    if (!rows) {
        std::cerr << "chainfall level-tune: " << report << ": " << (in ? error : "cannot be read") << "\n";
        return BadUsage;
    }
    int changed = 0;
    bool ok = true;
    // TuneOne stands on the left of && so that it runs for every row; the other way round, the
    // first failure would skip all the levels after it.
    for (const MeasuredLevel& row : *rows) ok = TuneOne(row, folder, changed) && ok;
    std::cout << "Tuned " << changed << " of " << rows->size() << " levels\n";
    return ok ? Done : Failed;
}

}  // namespace

void AddLevelGenCommands(CLI::App& app, CommandContext& context) {
    // As each callback runs after this function has returned, it holds its own shared pointers to
    // the values the parser fills in.
    auto gen = std::make_shared<GenArgs>();
    auto* draft = app.add_subcommand("level-gen", "Write generated level drafts");
    draft->add_option("--levels", gen->levels, "Level numbers, like 31-600")->required();
    draft->add_option("--out", gen->out, "Folder to write to (default: the shipped levels)");
    draft->add_option("--variant", gen->variant, "Another draft of the same levels (default 0)");
    draft->callback([&context, gen] { context.status = RunLevelGen(*gen, context); });

    auto report = std::make_shared<std::string>();
    auto levels = std::make_shared<std::string>();
    auto* tune =
        app.add_subcommand("level-tune", "Move each level's Moves towards its band from a bot report");
    tune->add_option("--report", *report, "The bot's levels.csv")->required();
    tune->add_option("--levels", *levels, "Folder of the level records (default: the shipped levels)");
    tune->callback([&context, report, levels] { context.status = RunLevelTune(*report, *levels, context); });
}

}  // namespace chainfall
