/*
 * Checks a folder of level records and turns what it finds into lines of text. CheckFolder sorts
 * the files by number, walks from 1 to the highest and loads each with LoadRecord. A record that
 * loads goes through GoalProblems, which compares goals with the authored cells without starting
 * anything, and then PlayProblems, which starts the level headless and looks at its goal pictures
 * and popups. The art is painted once in the constructor and lent to each started level.
 */
#include "tools/level_checker.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "art/game_art.h"
#include "platform/assets/asset_error.h"
#include "platform/assets/json_document.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "pools/board_pools_setup.h"
#include "pools/tile_sprite_list.h"
#include "popups/no_more_move_popup.h"
#include "tools/sim_recorder.h"
#include "tools/sim_runner.h"

namespace chainfall {
namespace {

namespace fs = std::filesystem;

// The pictures only have to exist: paint them as small as the art allows.
constexpr float kArtDensity = 0.1f;
constexpr std::string_view kRunnerPrefix = "chainfall sim: ";

// "12" but not "012", "0", "-3" or "bonus".
int LevelNumberOf(const fs::path& file) {
    // Zero means "not a level number". Six digits at most keep std::stoi within int, and refusing
    // a leading zero gives each number one spelling, so two files of a folder cannot claim the
    // same number.
    const std::string stem = file.stem().string();
    if (file.extension() != ".json" || stem.empty() || stem.size() > 6 || stem[0] == '0') return 0;
    if (!std::all_of(stem.begin(), stem.end(), [](char c) { return c >= '0' && c <= '9'; })) return 0;
    return std::stoi(stem);
}

// The kinds a hit can leave behind, counting down to the last layer: a Stone3 is hit as Stone3,
// Stone2, then Stone, so it counts for a goal on any of them.
std::vector<SlotType> FloorsOf(SlotType kind) {
    // The tests are not exclusive: Ice3 passes both ice tests and gives Ice3, Ice2, Ice, while
    // Ice2 gives Ice2, Ice. A kind listed twice does no harm, since BoardContent collects them in
    // a set.
    std::vector<SlotType> kinds{kind};
    if (kind == SlotType::Ice3) kinds.push_back(SlotType::Ice2);
    if (kind == SlotType::Ice3 || kind == SlotType::Ice2) kinds.push_back(SlotType::Ice);
    // A cover is stripped on its own, before the floor under it.
    if (IsVinesKind(kind)) kinds.push_back(SlotType::Vines);
    if (IsCageKind(kind)) kinds.push_back(SlotType::Cage);
    if (IsJellyKind(kind)) kinds.push_back(SlotType::Jelly);
    return kinds;
}

// The same rule for blockers: a Wood3 on the board serves a goal on Wood3, Wood2 or Wood, but a
// plain Wood does not serve a goal on Wood3.
std::vector<BlockerType> BlockersOf(BlockerType kind) {
    switch (kind) {
        case BlockerType::Stone3:
            return {kind, BlockerType::Stone2, BlockerType::Stone};
        case BlockerType::Stone2:
            return {kind, BlockerType::Stone};
        case BlockerType::Wood3:
            return {kind, BlockerType::Wood2, BlockerType::Wood};
        case BlockerType::Wood2:
            return {kind, BlockerType::Wood};
        default:
            return {kind};
    }
}

bool HoldsColourTile(TileType type) {
    return type == TileType::Color || type == TileType::RandomColor || type == TileType::Random;
}

// What the authored board can ever give the goals.
struct BoardContent {
    // Floors and blockers are only asked whether they occur at all, so sets are enough;
    // collectibles and fixed colours are compared with a goal's amount and need counts.
    std::set<SlotType> floors;
    std::set<BlockerType> blockers;
    std::map<CollectibleType, int> collectibles;
    // Only cells whose colour is written in the record; RandomColor and Random cells are left out
    // because their colour is not known here.
    std::map<ColorTileType, int> fixedColours;

    explicit BoardContent(const LevelData& level) {
        for (const LevelTileData& cell : level.Tiles) {
            // A floor is built only under a colour tile.
            if (HoldsColourTile(cell.TileType) && cell.SlotType != SlotType::Normal)
                for (SlotType kind : FloorsOf(cell.SlotType)) floors.insert(kind);
            if (cell.TileType == TileType::Blocker)
                for (BlockerType kind : BlockersOf(cell.BlockerType)) blockers.insert(kind);
            if (cell.TileType == TileType::Collectible) ++collectibles[cell.CollectibleType];
            if (cell.TileType == TileType::Color) ++fixedColours[cell.ColorTileType];
        }
    }
};

// Goals are numbered from 1 in the report: index 0 is "goal 1".
std::string GoalName(size_t index) {
    return "goal " + std::to_string(index + 1);
}

// Works for slot, blocker and collectible kinds alike through their ToString overloads.
template <class Kind>
std::string Missing(size_t index, Kind kind) {
    const std::string name(ToString(kind));
    return GoalName(index) + " counts " + name + ", and the board has no " + name;
}

bool IsAvailable(const LevelData& level, ColorTileType colour) {
    return std::find(level.AvailableColors.begin(), level.AvailableColors.end(), colour) !=
           level.AvailableColors.end();
}

// Returns an empty string when nothing speaks against the goal. For floors and blockers only the
// presence of the kind is tested, not whether there are enough of them for the amount.
std::string GoalProblem(const LevelData& level, const BoardContent& board, size_t index) {
    const LevelGoalData& goal = level.Goals[index];
    switch (goal.Type) {
        case GoalType::CollectTiles: {
            // Tiles placed by hand can meet the goal without any refill of that colour.
            const auto fixed = board.fixedColours.find(goal.ColorTileType);
            const int placed = fixed == board.fixedColours.end() ? 0 : fixed->second;
            // Either condition is enough. With a colour outside AvailableColors, a goal of 10
            // passes when 12 such tiles are placed and is reported when 7 are.
            if (IsAvailable(level, goal.ColorTileType) || placed >= goal.Amount) return {};
            const std::string name(ToString(goal.ColorTileType));
            return GoalName(index) + " counts " + name + " tiles, and " + name +
                   " is not in AvailableColors (the board holds " + std::to_string(placed) + ")";
        }
        case GoalType::CollectSlots:
            return board.floors.count(goal.SlotType) ? std::string() : Missing(index, goal.SlotType);
        case GoalType::CollectBlockers:
            return board.blockers.count(goal.BlockerType) ? std::string() : Missing(index, goal.BlockerType);
        case GoalType::CollectCollectibles: {
            const auto found = board.collectibles.find(goal.CollectibleType);
            if (found == board.collectibles.end()) return Missing(index, goal.CollectibleType);
            if (found->second >= goal.Amount) return {};
            // Collectibles are never refilled.
            return GoalName(index) + " counts " + std::to_string(goal.Amount) + " " +
                   std::string(ToString(goal.CollectibleType)) + ", and the board holds " +
                   std::to_string(found->second);
        }
        // Goals on random tiles or on score depend on no particular authored cell, so they pass.
        default:
            return {};
    }
}

// The picture a goal display would show; false when the goal's kind has none.
bool HasPicture(const TileSpriteList& sprites, const LevelData& level, const LevelGoalData& goal) {
    // A missing picture can show in two ways, a null pointer or an std::out_of_range from the
    // lookup, and both come out as false.
    try {
        switch (goal.Type) {
            case GoalType::CollectTiles:
                return sprites.GetColorTileSpr(goal.ColorTileType) != nullptr;
            case GoalType::CollectRandomTiles:
                // The drawn list is shuffled: any available colour may stand at that position.
                return std::all_of(level.AvailableColors.begin(), level.AvailableColors.end(),
                                   [&](ColorTileType c) { return sprites.GetColorTileSpr(c) != nullptr; });
            case GoalType::CollectSlots:
                return sprites.GetSlotSpr(goal.SlotType) != nullptr;
            case GoalType::CollectBlockers:
                return sprites.GetBlockerSpr(goal.BlockerType) != nullptr;
            case GoalType::CollectCollectibles:
                return sprites.GetCollectibleTileSpr(goal.CollectibleType) != nullptr;
            // Kinds not listed above have no lookup here and count as fine.
            default:
                return true;
        }
    } catch (const std::out_of_range&) {
        return false;
    }
}

// The record as the game reads it, with problems named after `shownName`.
std::optional<LevelData> LoadRecord(const fs::path& file, const std::string& shownName, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that cannot be opened sets the fail state without end of file. An empty file is not
    // caught here and goes on to the parser.
    if (!in && !in.eof()) {
        error = shownName + ": cannot be read";
        return std::nullopt;
    }
    // Only AssetError becomes a problem line; another exception type would leave CheckFolder and
    // end the whole check.
    try {
        LevelData level = LevelData::FromJson(platform::ParseDocument(text, shownName), shownName);
        level.Name = file.stem().string();
        return level;
    } catch (const platform::AssetError& e) {
        error = e.what();
    }
    return std::nullopt;
}

// Goals the authored board can never meet.
std::vector<std::string> GoalProblems(const LevelData& level) {
    // Gathered once per level, so each goal is a lookup and not another walk over the cells.
    const BoardContent board(level);
    std::vector<std::string> problems;
    for (size_t i = 0; i < level.Goals.size(); ++i)
        if (std::string problem = GoalProblem(level, board, i); !problem.empty())
            problems.push_back(std::move(problem));
    return problems;
}

}  // namespace

LevelChecker::LevelChecker(fs::path assetsRoot)
    : assetsRoot(std::move(assetsRoot)), art(std::make_unique<GameArt>(kArtDensity)) {}

// Defined here, where GameArt is a complete type: the header only declares it, and unique_ptr
// needs the full type to delete it.
LevelChecker::~LevelChecker() = default;

// A level that does not start gives a single line, as there is no scene to examine after that. The
// seed is fixed, so a repeated check starts the level from the same one.
std::vector<std::string> LevelChecker::PlayProblems(const fs::path& file, const LevelData& level) const {
    SimOptions options;
    options.level = file.string();
    options.seed = kStartSeed;
    options.assetsRoot = assetsRoot;
    SimRunner runner(options);
    std::ostringstream err;
    if (!runner.Start(err)) {
        // The runner speaks as `chainfall sim`; its reason is the level's.
        std::string reason = err.str();
        // Without the prefix and the final newline the reason fits into one report line, behind
        // the file name that CheckFolder adds.
        if (reason.starts_with(kRunnerPrefix)) reason.erase(0, kRunnerPrefix.size());
        if (!reason.empty() && reason.back() == '\n') reason.pop_back();
        return {"the level does not start: " + reason};
    }
    std::vector<std::string> problems;
    // Headless play paints no art: the goal pictures are looked up in art painted once.
    runner.Runtime().GetEngine().sprites = art.get();
    // Needs the art set just above. The engine only borrows that pointer; this checker stays the
    // owner and outlives the runner, which ends with this method.
    const TileSpriteList& sprites = CreateTileSpriteList(runner.Runtime().CurrentScene());
    for (size_t i = 0; i < level.Goals.size(); ++i)
        if (!HasPicture(sprites, level, level.Goals[i]))
            problems.push_back(GoalName(i) + " (" + level.Goals[i].ToString() + ") has no picture");
    // Starting the level has already filled this list, so a first board without a move shows as a
    // NoMoreMovePopup entry.
    const auto& popups = runner.Recorder().popups;
    if (std::find(popups.begin(), popups.end(), NoMoreMovePopup::Path) != popups.end())
        problems.push_back("the first board has no move (seed " + std::to_string(kStartSeed) +
                           "): the game reshuffles it at once");
    return problems;
}

LevelCheckReport LevelChecker::CheckFolder(const fs::path& folder) const {
    // Lines name the folder by its last part, as the game names "Levels/12.json".
    fs::path whole = fs::absolute(folder).lexically_normal();
    // "Levels/" with its trailing slash has an empty last part after normalising; its parent path
    // is "Levels".
    if (whole.filename().empty()) whole = whole.parent_path();
    const std::string folderName = whole.filename().string();
    // Being ordered, the map gives the highest number through rbegin.
    std::map<int, fs::path> numbered;
    std::vector<std::string> unnumbered;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        const int number = LevelNumberOf(entry.path());
        if (number > 0)
            numbered[number] = entry.path();
        else
            unnumbered.push_back(entry.path().filename().string());
    }
    // Directory iteration has no defined order; sorting keeps the report the same from run to run.
    std::sort(unnumbered.begin(), unnumbered.end());

    LevelCheckReport report;
    report.levels = int(numbered.size() + unnumbered.size());
    const int last = numbered.empty() ? 0 : numbered.rbegin()->first;
    // With files 1, 2 and 4 this walks to 4 and reports 3 as missing. A record missing after the
    // highest one cannot be noticed.
    for (int n = 1; n <= last; ++n) {
        const std::string shown = folderName + "/" + std::to_string(n) + ".json";
        const auto found = numbered.find(n);
        if (found == numbered.end()) {
            report.lines.push_back(shown + ": missing; the levels must run 1 to " + std::to_string(last) +
                                   " without a gap");
            // A gap counts as failing but not as a level file, so `failing` can exceed `levels`.
            ++report.failing;
            continue;
        }
        std::string error;
        const std::optional<LevelData> level = LoadRecord(found->second, shown, error);
        std::vector<std::string> problems;
        if (level) {
            problems = GoalProblems(*level);
            for (std::string& problem : PlayProblems(found->second, *level)) problems.push_back(problem);
            for (std::string& problem : problems) problem = shown + ": " + problem;
        } else {
            // This text goes in without the prefix added above, because LoadRecord was given the
            // shown name to word its errors with.
            problems.push_back(error);
        }
        // A record counts once, however many lines it adds.
        report.failing += problems.empty() ? 0 : 1;
        report.lines.insert(report.lines.end(), problems.begin(), problems.end());
    }
    // Without this an empty folder would yield no lines and look like a passed check.
    if (report.levels == 0) {
        report.lines.push_back(folderName + ": holds no level files");
        ++report.failing;
    }
    for (const std::string& name : unnumbered) {
        report.lines.push_back(folderName + "/" + name + ": the name is not a level number like 12.json");
        ++report.failing;
    }
    return report;
}

}  // namespace chainfall
