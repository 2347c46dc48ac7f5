// The soak: plays of shipped levels with the board's invariants checked in every frame, and the
// checks themselves shown to catch broken boards. CHAINFALL_SOAK_LEVELS=A-B, CHAINFALL_SOAK_PLAYS
// and CHAINFALL_SOAK_TURNS make the sampled run a long one (scripts/soak).
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "common/board_kit.h"
#include "platform/services/log.h"
#include "tools/bot_levels.h"
#include "tools/bot_play.h"
#include "tools/soak_checks.h"
#include "tools/soak_play.h"

namespace chainfall {
namespace {

using testing::BoardKit;

// A small full board without holes. Cells are stored row by row, so i % 3 gives each column a
// single colour. The goal cannot be reached, which keeps the level from being won during a check.
LevelData ThreeByThree() {
    LevelData record;
    record.Name = "1";
    record.Width = 3;
    record.Height = 3;
    record.Moves = 5;
    record.Goals = {testing::UnreachableGoal()};
    record.AvailableColors = {ColorTileType::Color1, ColorTileType::Color2, ColorTileType::Color3};
    for (int i = 0; i < 9; ++i) {
        LevelTileData cell;
        cell.ColorTileType = ColorTileType(i % 3);
        record.Tiles.push_back(cell);
    }
    return record;
}

// Looks for part of a message, so a test can name the fault it expects even when the same break
// causes others.
bool Mentions(const std::vector<std::string>& faults, const std::string& text) {
    for (const std::string& fault : faults)
        if (fault.find(text) != std::string::npos) return true;
    return false;
}

// Each break of the board is one a fault in gravity, refill, a blast or the move counter could
// leave; the checks must name it.
TEST(SoakChecks, NameEveryKindOfBrokenBoard) {
    // One way to break a board. The change is made to a freshly built board, and a single frame
    // check must then report the expected text.
    struct Case {
        const char* name;
        std::function<void(BoardKit&)> breakIt;
        const char* expected;  // empty: a sound board
    };
    // A cell's index is y * 3 + x, so TileEntities[1] is cell (1,0) and TileGos[4] is cell (1,1).
    // The unbroken board comes first to show that the checks do not report faults on a sound one.
    const Case cases[] = {
        {"a sound board", [](BoardKit&) {}, ""},
        {"one tile in two cells", [](BoardKit& k) { k.Cells().TileEntities[1] = k.At(0, 0); },
         "one object stands in cells (0,0) and (1,0)"},
        {"a tile that thinks it is elsewhere",
         [](BoardKit& k) {
             // Only the tile's own record changes. The cell still refers to the tile, so the two
             // disagree.
             k.Entities().SetComponentData(k.At(2, 2), TilePosition{0, 0});
         },
         "the object in cell (2,2) thinks it is in (0,0)"},
        {"a destroyed tile left in its cell", [](BoardKit& k) { k.Entities().DestroyEntity(k.At(1, 1)); },
         "cell (1,1) holds an object that no longer exists"},
        {"a tile without its visual", [](BoardKit& k) { k.Cells().TileGos[4] = nullptr; },
         "the piece in cell (1,1) has no visual"},
        {"moves below zero", [](BoardKit& k) { k.Session().MovesLeft = -1; }, "moves left went below zero"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Board and checks are new for each case, so neither a break nor a remembered score
        // carries over.
        BoardKit kit;
        kit.Build(ThreeByThree());
        SoakChecks checks;
        c.breakIt(kit);
        const std::vector<std::string> faults = checks.Frame(kit.Session(), kit.Entities());
        if (*c.expected == '\0')
            EXPECT_TRUE(faults.empty()) << faults.front();
        else
            EXPECT_TRUE(Mentions(faults, c.expected)) << (faults.empty() ? "no fault" : faults.front());
    }
}

TEST(SoakChecks, NameAFallingScoreAndAHoleTheRefillShouldHaveFilled) {
    BoardKit kit;
    kit.Build(ThreeByThree());
    // One object is kept for the whole test because it remembers the score between calls. The
    // resting check sees 50, so 40 in the next frame counts as a fall.
    SoakChecks checks;
    kit.Session().Score = 50;
    EXPECT_TRUE(checks.AtRest(kit.Session(), kit.Entities()).empty());
    kit.Session().Score = 40;
    EXPECT_TRUE(Mentions(checks.Frame(kit.Session(), kit.Entities()), "the score fell from 50 to 40"));

    // A real hole has neither entity nor visual, so both are cleared.
    kit.Cells().TileEntities[kit.Index(1, 2)] = platform::Entity::Null();
    kit.Cells().TileGos[size_t(kit.Index(1, 2))] = nullptr;
    // The score is still 40 here but is not reported again: each check compares with the last
    // score seen, not with the highest.
    EXPECT_TRUE(checks.Frame(kit.Session(), kit.Entities()).empty()) << "mid-turn, a cell may be empty";
    EXPECT_TRUE(Mentions(checks.AtRest(kit.Session(), kit.Entities()), "cell (1,2) is empty at rest"));
    // Under a fixed object the refill cannot reach: an empty cell there is the board's rule.
    kit.Entities().AddComponentData(kit.At(1, 1), BlockerData{BlockerType::Block});
    // The block in (1,1) sits directly above the hole in (1,2), so the same empty cell that was a
    // fault a moment ago is now allowed.
    EXPECT_TRUE(checks.AtRest(kit.Session(), kit.Entities()).empty());
}

// An empty variable counts as unset, so a script can pass one through without a value.
int EnvInt(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

// A sample of the shipped levels by default: every 50th, one play each way, a few turns.
std::vector<int> SoakLevels() {
    std::vector<int> levels;
    if (const char* range = std::getenv("CHAINFALL_SOAK_LEVELS"); range && *range) {
        const auto parsed = ParseBotLevelRange(range);
        // A range that cannot be read gives an empty list and not the default sample, so a typing
        // error fails the test instead of quietly running other levels.
        if (!parsed) return levels;
        // Both ends of the range are played.
        for (int level = parsed->first; level <= parsed->last; ++level) levels.push_back(level);
        return levels;
    }
    // Gives 1, 51, 101 and so on up to 551: 12 levels, or 24 plays by default, as both kinds of
    // player take each level once.
    for (int level = 1; level <= 600; level += 50) levels.push_back(level);
    return levels;
}

TEST(Soak, ShippedLevelsKeepTheirInvariantsInEveryFrame) {
    platform::Log::SetMinimumLevel(platform::LogLevel::Error);
    const std::vector<int> levels = SoakLevels();
    ASSERT_FALSE(levels.empty()) << "CHAINFALL_SOAK_LEVELS is not a range like 1-600";
    const int plays = EnvInt("CHAINFALL_SOAK_PLAYS", 1);
    const int turns = EnvInt("CHAINFALL_SOAK_TURNS", 8);
    long frames = 0, swipes = 0, runs = 0;
    for (int level : levels)
        for (int play = 0; play < plays; ++play)
            for (SoakPlayer player : {SoakPlayer::Random, SoakPlayer::ChainSeeking}) {
                // The seed is made from the player kind, the level and the play number, so the
                // players do not share one, and a run can be repeated from what the failure
                // message prints.
                const uint32_t seed = BotPlaySeed(uint32_t(int(player) + 1), level, play);
                const SoakSetup setup{
                    {level, std::to_string(level)}, CHAINFALL_SOURCE_ASSETS, seed, player, turns};
                const SoakResult result = SoakPlay(setup);
                // A level that does not open ends the whole test, while faults found during play
                // are only added as failures, so one long run can report several broken levels.
                ASSERT_TRUE(result.started) << "level " << level << " did not open";
                for (const std::string& fault : result.faults)
                    ADD_FAILURE() << "level " << level << ", seed " << seed << ", "
                                  << (player == SoakPlayer::Random ? "random" : "chain-seeking") << " play, "
                                  << fault << "\nreplay: chainfall sim --level " << level << " --seed "
                                  << seed << " with the script:\n"
                                  << result.script;
                frames += result.frames;
                swipes += result.turns;
                ++runs;
            }
    // The totals show how much a passing run really covered.
    std::printf("soak: %ld plays, %ld swipes, %ld frames checked\n", runs, swipes, frames);
}

}  // namespace
}  // namespace chainfall
