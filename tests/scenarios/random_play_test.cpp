// Random small levels played with random touches; the board's bookkeeping is checked after every
// frame. Seeds are fixed, so a failure replays exactly: the message carries the level and script.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>

#include "board/board_data.h"
#include "board/level_session.h"
#include "platform/runtime/runtime.h"
#include "scenarios/scenario.h"

namespace chainfall::test {
namespace {

using Rng = std::mt19937;

// Both ends are included, and lo must not exceed hi. Every draw advances the shared generator, so
// adding, removing or reordering a call changes the level and script that a seed gives.
int Roll(Rng& rng, int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(rng);
}

// Needs a non-empty vector, since an empty one would ask Roll for the range 0 to -1. The result
// refers into `from` and lives only as long as it does.
template <class T>
const T& Pick(Rng& rng, const std::vector<T>& from) {
    return from[size_t(Roll(rng, 0, int(from.size()) - 1))];
}

const std::vector<std::string> kColors = {"Color1", "Color2", "Color3", "Color4", "Color5", "Color6"};
const std::vector<std::string> kSlots = {"Ice",        "Jelly",     "Ice2",       "Jelly2",    "Ice3",
                                         "Jelly3",     "Vines",     "Cage",       "Ice_Vines", "Ice_Cage",
                                         "Ice_Vines2", "Ice_Cage2", "Ice_Vines3", "Ice_Cage3", "Ice_Jelly",
                                         "Ice_Jelly2", "Ice_Jelly3"};
// A Block is what pins a tile in place; it is never laid out as a blocker cell of its own.
const std::vector<std::string> kBlockers = {"Stone", "Wood", "Stone2", "Wood2", "Stone3", "Wood3", "Jam"};
const std::vector<std::string> kCollectibles = {"Cake", "Cupcake", "Donut"};

// One roll from 0 to 99 is compared with rising limits, so a kind's share is the gap between its
// limit and the one before: 55 in 100 are Random, 12 Color, 5 RandomColor. A roll of 70 fails the
// tests for 55 and 67 and passes the one for 72, giving RandomColor. The limits must stay in
// rising order.
Json RandomCell(Rng& rng, const std::vector<std::string>& colors) {
    Json cell;
    const int roll = Roll(rng, 0, 99);
    if (roll < 55)
        cell = {{"TileType", "Random"}};
    else if (roll < 67)
        cell = {{"TileType", "Color"}, {"ColorTileType", Pick(rng, colors)}};
    else if (roll < 72)
        cell = {{"TileType", "RandomColor"},
                {"RandomColorTileType", "RandomColor" + std::to_string(Roll(rng, 1, 6))}};
    else if (roll < 77)
        cell = {{"TileType", "Hole"}};
    else if (roll < 79)
        cell = {{"TileType", "HoleImage"}};
    else if (roll < 81)
        cell = {{"TileType", "Empty"}};
    else if (roll < 93)
        cell = {{"TileType", "Blocker"}, {"BlockerType", Pick(rng, kBlockers)}};
    else
        cell = {{"TileType", "Collectible"}, {"CollectibleType", Pick(rng, kCollectibles)}};
    if (Roll(rng, 0, 4) == 0) cell["SlotType"] = Pick(rng, kSlots);
    return cell;
}

// The goal is drawn without a look at the tiles, so it may ask for more than the board can give;
// the test checks bookkeeping and does not need a win.
Json RandomGoal(Rng& rng, const std::vector<std::string>& colors) {
    const int amount = Roll(rng, 1, 20);
    switch (Roll(rng, 0, 5)) {
        case 0:
            return {{"Type", "CollectTiles"}, {"ColorTileType", Pick(rng, colors)}, {"Amount", amount}};
        case 1:
            return {{"Type", "CollectRandomTiles"},
                    {"RandomColorTileType", "RandomColor" + std::to_string(Roll(rng, 1, int(colors.size())))},
                    {"Amount", amount}};
        case 2:
            return {{"Type", "CollectSlots"}, {"SlotType", Pick(rng, kSlots)}, {"Amount", amount}};
        case 3:
            return {{"Type", "CollectBlockers"}, {"BlockerType", Pick(rng, kBlockers)}, {"Amount", amount}};
        case 4:
            return {{"Type", "CollectCollectibles"},
                    {"CollectibleType", Pick(rng, kCollectibles)},
                    {"Amount", amount}};
        default:
            return {{"Type", "CollectScores"}, {"Amount", 10 * amount}};
    }
}

Json RandomLevel(Rng& rng) {
    const int width = Roll(rng, 3, 7), height = Roll(rng, 3, 7);
    std::vector<std::string> colors = kColors;
    // Shuffling before the cut makes the surviving colours a random subset. The resize can only
    // shrink the list, from six to at most four, so it adds no empty names.
    std::shuffle(colors.begin(), colors.end(), rng);
    colors.resize(size_t(Roll(rng, 2, 4)));  // few colours: random drags often make chains
    Json level = {
        {"Width", width}, {"Height", height}, {"Moves", Roll(rng, 2, 12)}, {"AvailableColors", colors}};
    Json tiles = Json::array();
    for (int i = 0; i < width * height; ++i) tiles.push_back(RandomCell(rng, colors));
    level["Tiles"] = tiles;
    Json goals = Json::array();
    for (int n = Roll(rng, 1, 3); n > 0; --n) goals.push_back(RandomGoal(rng, colors));
    level["Goals"] = goals;
    return level;
}

// The board's bookkeeping, checked between frames. Each check returns what is wrong, or "".
class BoardInvariants {
public:
    explicit BoardInvariants(SimRunner& runner) : runner(runner) {}

    // Keeps state from call to call, so it must run after each frame, in order. The session is
    // fetched anew each time, and `board` is set before the helpers read it. The first problem
    // found ends the check.
    std::string Check() {
        platform::World& world = runner.Runtime().GetWorld();
        LevelSession* session = LevelSession::Of(world);
        if (!session) return "no level session";
        board = &session->Board;
        const size_t cells = size_t(board->Width * board->Height);
        // The sizes are checked first because the helpers index TileGos with positions taken from
        // TileEntities, without a bounds check.
        if (board->TileEntities.size() != cells || board->TileGos.size() != cells ||
            board->Slots.size() != cells)
            return "the board arrays are not Width x Height";
        std::string problem = CheckCells(world.Entities());
        // The stricter check waits for a quiet runner, since a board in motion may still hold what
        // it forbids.
        if (problem.empty() && runner.IsQuiet()) problem = CheckAtRest(world.Entities());
        if (!problem.empty()) return problem;
        // A touch can land on a dialog's button: a restart reloads the scene (the new attempt's
        // counter comes in the frame after the load was asked for), a continue refills used-up moves.
        const bool newAttempt = sceneLoading || lastMoves <= 0;
        // The old flag was read just above, so the allowance covers the frame after a load was
        // seen. If frame 10 ends with a load running and the counter goes from 3 to 8 in frame 11,
        // that passes; storing the new flag first could lose it.
        sceneLoading = runner.Runtime().IsLoadingScene();
        const int left = session->MovesLeft;
        if (left > lastMoves && !newAttempt)
            return "the moves counter rose from " + std::to_string(lastMoves) + " to " + std::to_string(left);
        lastMoves = left;
        return "";
    }

private:
    // Every entity in the table sits in one cell only, and its cell position names that cell.
    std::string CheckCells(platform::EntityManager& m) const {
        std::set<std::pair<int32_t, int32_t>> seen;
        for (size_t i = 0; i < board->TileEntities.size(); ++i) {
            const platform::Entity e = board->TileEntities[i];
            // Empty and stale handles are passed over here, because they are tolerated while the
            // board moves; CheckAtRest reports the stale ones.
            if (!m.Exists(e)) continue;
            if (!seen.insert({e.Index, e.Version}).second)
                return "an entity sits in two cells, one is " + Cell(i);
            // Entities without a TilePosition pass. With width 5, an entity at (2, 3) must be
            // found at index 2 + 3 * 5 = 17.
            if (const TilePosition* p = m.TryGetComponentData<TilePosition>(e);
                p && size_t(p->X + p->Y * board->Width) != i)
                return "the entity in " + Cell(i) + " says it is at (" + std::to_string(p->X) + ", " +
                       std::to_string(p->Y) + ")";
        }
        return "";
    }

    // Once nothing moves: no stale handle is left in the table, each cell's visual is its entity's,
    // and no entity with a cell position lives outside the table.
    std::string CheckAtRest(platform::EntityManager& m) const {
        size_t inCells = 0;
        for (size_t i = 0; i < board->TileEntities.size(); ++i) {
            const platform::Entity e = board->TileEntities[i];
            if (!e.IsNull() && !m.Exists(e)) return "a stale handle is left in " + Cell(i);
            if (!m.HasComponent<TilePosition>(e)) continue;
            ++inCells;
            if (board->TileGos[i] != m.GetLinkedObject(e))
                return "the visual of " + Cell(i) + " is not its entity's";
        }
        size_t positioned = 0;
        for (platform::Entity e : m.With<TilePosition>()) positioned += m.Exists(e);
        // CheckCells has already shown that no entity is counted twice, so equal totals mean that
        // the positioned entities are exactly those in the table. One left outside would give,
        // say, 21 against 20.
        if (positioned != inCells)
            return std::to_string(positioned) + " entities have a cell position but " +
                   std::to_string(inCells) + " are in cells";
        return "";
    }

    std::string Cell(size_t i) const {
        return "(" + std::to_string(int(i) % board->Width) + ", " + std::to_string(int(i) / board->Width) +
               ")";
    }

    SimRunner& runner;
    const BoardCells* board = nullptr;
    // Starts so high that the first check cannot see a rise and simply records the level's
    // counter.
    int lastMoves = 1 << 30;
    bool sceneLoading = false;
};

// Colour of the tile in cell i, or -1 when the cell holds no tile.
int ColorAt(SimRunner& runner, int i) {
    platform::World& world = runner.Runtime().GetWorld();
    const LevelSession* session = LevelSession::Of(world);
    if (!session) return -1;
    const TileData* tile =
        world.Entities().TryGetComponentData<TileData>(session->Board.TileEntities[size_t(i)]);
    return tile ? int(tile->Type) : -1;
}

std::string CellWords(int i, int width) {
    return std::to_string(i % width) + " " + std::to_string(i / width);
}

// A drag along tiles of one colour from a random tile, 1 to 10 steps, sometimes with a step back.
std::vector<std::string> ChainGesture(Rng& rng, SimRunner& runner, int width, int height) {
    // The whole path is planned on the board as it stands before the press, so tiles may have
    // moved by the time the later lines play.
    std::vector<int> path{Roll(rng, 0, width * height - 1)};
    const int color = ColorAt(runner, path[0]);
    // A first cell without a tile has colour -1 and skips the loop, leaving a bare press and
    // release.
    for (int steps = Roll(rng, 1, 10); color >= 0 && steps > 0; --steps) {
        std::vector<int> next;
        const int x = path.back() % width, y = path.back() / width;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx, ny = y + dy, n = nx + ny * width;
                // The bounds tests must precede ColorAt, which does not check its index, and they
                // stop a step off the left edge from wrapping into the row above. The centre cell
                // needs no test of its own, as it is already in the path.
                if (nx >= 0 && ny >= 0 && nx < width && ny < height && ColorAt(runner, n) == color &&
                    std::find(path.begin(), path.end(), n) == path.end())
                    next.push_back(n);
            }
        if (next.empty()) break;
        path.push_back(Pick(rng, next));
    }
    std::vector<std::string> lines{"press " + CellWords(path[0], width)};
    for (size_t i = 1; i < path.size(); ++i) {
        lines.push_back("drag " + CellWords(path[i], width));
        // From the third tile on, about one drag in six is followed by a return to the tile
        // before. The next drag still goes to path[i + 1], so a path a b c d can play as a b c b
        // d.
        if (i >= 2 && Roll(rng, 0, 5) == 0)
            lines.push_back("drag " + CellWords(path[i - 1], width));  // step back
    }
    lines.push_back("release");
    return lines;
}

// Touches anywhere, without regard for the board, or a pause.
std::vector<std::string> NoiseGesture(Rng& rng, int width, int height) {
    auto cell = [&] {
        return std::to_string(Roll(rng, 0, width - 1)) + " " + std::to_string(Roll(rng, 0, height - 1));
    };
    switch (Roll(rng, 0, 4)) {
        case 0:
            return {"press " + cell()};
        case 1:
            return {"drag " + cell()};
        case 2:
            return {"release"};
        case 3: {
            const std::string at = cell();
            return {"press " + at, "release"};  // a tap, split so that both frames are checked
        }
        default:
            return {"wait " + std::to_string(Roll(rng, 1, 45) / 60.0)};
    }
}

class RandomPlay : public ::testing::TestWithParam<uint32_t> {};

TEST_P(RandomPlay, TheBoardStaysConsistentFrameByFrame) {
    constexpr int kFrames = 300;
    const uint32_t seed = GetParam();
    Rng rng(seed);
    const Json level = RandomLevel(rng);
    const auto folder =
        std::filesystem::temp_directory_path() / ("chainfall_random_play_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / (std::to_string(950 + seed) + ".json")).string();
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before Scenario reads it.
    std::ofstream(path) << level.dump();

    Scenario s(path, seed);
    ASSERT_TRUE(s.Start()) << s.Errors() << "\nlevel: " << level.dump();
    BoardInvariants invariants(s.Runner());
    std::string script;
    auto fail = [&](const std::string& what) {
        return what + "\nlevel: " + level.dump() + "\nscript (seed " + std::to_string(seed) + "):\n" + script;
    };
    ASSERT_EQ(invariants.Check(), "") << fail("at the start");
    const int width = level["Width"], height = level["Height"];
    // Only the inner loop counts frames, and the limit is tested between gestures, so the last
    // gesture is finished and a run may go somewhat past 300.
    for (int frames = 0; frames < kFrames;) {
        for (const std::string& line : Roll(rng, 0, 2) == 0 ? NoiseGesture(rng, width, height)
                                                            : ChainGesture(rng, s.Runner(), width, height)) {
            script += line + "\n";
            std::istringstream in(line);
            SimScriptError error;
            const SimCommand command = SimScript::Parse(in, error)->commands.front();
            // A wait is stepped here frame by frame so that every frame is checked.
            const bool wait = command.kind == SimCommand::Kind::Wait;
            // Rounding matters because the script text has six decimals: 17 frames are written as
            // 0.283333, and times 60 that is 16.99998, which plain truncation would turn into 16
            // steps.
            for (int i = 0, steps = wait ? int(command.seconds * 60 + 0.5f) : 1; i < steps; ++i, ++frames) {
                if (wait) {
                    s.Runner().Runtime().Step();
                } else {
                    std::ostringstream out, err;
                    int status = SimOk;
                    ASSERT_TRUE(s.Runner().Execute(command, out, err, status)) << fail(err.str());
                }
                // A failed ASSERT leaves the test here and skips the removal below, so the level
                // file of a failed run stays on disk.
                ASSERT_EQ(invariants.Check(), "") << fail("after frame " + std::to_string(frames));
            }
        }
    }
    EXPECT_TRUE(s.LoggedErrors().empty()) << fail("the game logged: " + s.LoggedErrors().front());
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    std::filesystem::remove(folder, ignored);  // once the last level of this run is gone
}

// Range leaves out its end, so the seeds are 1 to 10.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomPlay, ::testing::Range(1u, 11u));

}  // namespace
}  // namespace chainfall::test
