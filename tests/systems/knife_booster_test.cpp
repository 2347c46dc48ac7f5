/*
 * Tests the knife that a long chain releases, from the choice of cells to the end of the turn. The
 * first group calls the cell selection alone and compares exact lists, order included. The others
 * swipe chains on a full scene, where the knife sweeps for a little over 0.8 seconds while the
 * chain's own fall runs, then cuts whatever stands in its cells. That cut counts the move and
 * either arms the boosters it finds or lets the turn end. Several checks therefore depend on how
 * many frames have been stepped.
 */
#include "systems/knife_booster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "platform/scene/scene.h"
#include "platform/scene/sprite_renderer.h"
#include "systems/booster_scene.h"

namespace chainfall {
namespace {

using platform::Entity;
using platform::GameObject;
using testing::BoosterScene;
using testing::Cells;
using testing::NoNewBoosters;

// Turns flat cell indices into (column, row) pairs and keeps their order, so a comparison also
// checks the order in which cells are cut.
Cells AsCells(const std::vector<int>& indices, int width) {
    Cells cells;
    for (int idx : indices) cells.emplace_back(CellColumn(idx, width), CellRow(idx, width));
    return cells;
}

// Gives the first live knife among the scene's roots, or null when there is none. The scene keeps
// ownership, so the pointer is good only while the knife lives.
GameObject* FindKnife(BoosterScene& scene) {
    for (const auto& root : scene.rt.CurrentScene().Roots())
        if ((root->Name == "Knife1" || root->Name == "Knife2") && !root->IsDestroyed()) return root.get();
    return nullptr;
}

TEST(KnifeCells, TheSmallKnifeCutsTheEightCellsAroundItThatAreOnTheBoard) {
    // The order is fixed: left and right in the knife's own row, then the row above, then the row
    // below. The booster test further down relies on it, since the first booster found is the one
    // armed.
    EXPECT_EQ(AsCells(KnifeBooster::CutCells(KnifeSize::Small, 2, 2, 5, 5, {}), 5),
              (Cells{{1, 2}, {3, 2}, {1, 1}, {2, 1}, {3, 1}, {1, 3}, {2, 3}, {3, 3}}));
    // In a corner only three neighbours are on the board. The rest are left out, not wrapped round
    // to another row.
    EXPECT_EQ(AsCells(KnifeBooster::CutCells(KnifeSize::Small, 0, 0, 5, 5, {}), 5),
              (Cells{{1, 0}, {0, 1}, {1, 1}}));
    EXPECT_EQ(AsCells(KnifeBooster::CutCells(KnifeSize::Small, 4, 4, 5, 5, {}), 5),
              (Cells{{3, 4}, {3, 3}, {4, 3}}));
}

TEST(KnifeCells, TheLargeKnifeAddsTheCellsTwoStepsAwayButNotTheKnightsMoves) {
    const Cells cells = AsCells(KnifeBooster::CutCells(KnifeSize::Large, 5, 5, 11, 11, {}), 11);
    // The 8 neighbours come first, then 8 cells two steps away along the rows, columns and
    // diagonals, which makes 16.
    EXPECT_EQ(cells, (Cells{{4, 5},
                            {6, 5},
                            {4, 4},
                            {5, 4},
                            {6, 4},
                            {4, 6},
                            {5, 6},
                            {6, 6},
                            {3, 5},
                            {7, 5},
                            {3, 3},
                            {5, 3},
                            {7, 3},
                            {3, 7},
                            {5, 7},
                            {7, 7}}));
    // The eight knight's moves around (5, 5), and the knife's own cell, which must not be cut
    // either.
    for (auto cell : Cells{{4, 3}, {3, 4}, {6, 3}, {7, 4}, {3, 6}, {4, 7}, {6, 7}, {7, 6}, {5, 5}})
        EXPECT_EQ(std::count(cells.begin(), cells.end(), cell), 0) << cell.first << "," << cell.second;
}

TEST(KnifeCells, SparedCellsAreLeftToTheChainsBoosters) {
    const int width = 7;
    // Cell (3, 2) is listed twice on purpose. The large knife has all 16 of its cells on this
    // board, and sparing two different cells leaves 14, so a duplicate takes away nothing more.
    const std::vector<int> spared = {CellIndex(2, 3, width), CellIndex(3, 2, width), CellIndex(3, 2, width)};
    const Cells cells = AsCells(KnifeBooster::CutCells(KnifeSize::Large, 3, 3, width, 6, spared), width);
    EXPECT_EQ(cells.size(), 14u);
    EXPECT_EQ(std::count(cells.begin(), cells.end(), std::pair{2, 3}), 0);
    EXPECT_EQ(std::count(cells.begin(), cells.end(), std::pair{3, 2}), 0);
}

// The two rows of 1 give ten connected tiles of one colour, enough for a chain that earns the
// large knife.
const std::vector<std::string> kOneColour = {"11111", "11111", "22222", "33333"};
// Along row 0, then back along row 1.
const Cells kSnake = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 1}, {3, 1}, {2, 1}, {1, 1}, {0, 1}};

TEST(KnifeStart, TheChainLengthPicksTheKnifeAndAChainOfBoostersOnlyGetsNone) {
    // Each case holds the chain length, whether it is made of boosters only, the expected knife
    // name and its scale. The lengths sit on the limits: 6 gives none, 7 and 9 the small knife, 10
    // the large one. An empty name means no knife is expected.
    const std::vector<std::tuple<int, bool, std::string, float>> cases = {
        {6, false, "", 0},           {7, false, "Knife1", 0.9f}, {9, false, "Knife1", 0.9f},
        {10, false, "Knife2", 1.2f}, {7, true, "", 0},
    };
    for (const auto& [length, boostersOnly, knife, scale] : cases) {
        SCOPED_TRACE(std::to_string(length) + (boostersOnly ? " boosters" : " tiles"));
        BoosterScene scene(kOneColour, NoNewBoosters());
        const Cells chain(kSnake.begin(), kSnake.begin() + length);
        // Each cell of the chain becomes a booster, so no plain tile is left in it and even 7
        // cells give no knife.
        if (boostersOnly)
            for (auto [x, y] : chain) scene.MakeBooster(x, y, BoosterType::Vertical);
        // Read before the swipe, because the chain's last tile may be gone afterwards, and the
        // knife must appear exactly where it stood.
        const platform::Vec3 last =
            scene.VisualAt(chain.back().first, chain.back().second)->GetTransform().Position();
        scene.Swipe(chain);

        GameObject* visual = FindKnife(scene);
        EXPECT_EQ(scene.Turn().IsKnifeCutting, !knife.empty());
        EXPECT_EQ(scene.Count<MatchHappenedEvent>(), knife.empty() ? 1u : 0u)
            << "a knife holds the move back";
        if (knife.empty()) {
            EXPECT_EQ(visual, nullptr);
            continue;
        }
        ASSERT_NE(visual, nullptr);
        EXPECT_EQ(visual->Name, knife);
        EXPECT_NE(visual->GetComponent<platform::SpriteRenderer>(), nullptr);
        EXPECT_EQ(visual->GetTransform().LocalScale, (platform::Vec3{scale, scale, 0}));
        EXPECT_EQ(visual->GetTransform().Position(), last);
        // The flag is set as soon as the knife appears, although no booster is in the chain. The
        // cut has to clear it again when it finds nothing to fire.
        EXPECT_TRUE(scene.Turn().IsBoosterExploding);
    }
}

// The knife sweeps through every cell it cuts, is gone after the cut, and the cut is when the
// turn's move is counted.
TEST(KnifeCut, TheKnifeSweepsItsCellsAndItsCutCountsTheMove) {
    BoosterScene scene(kOneColour, NoNewBoosters());
    const Cells chain(kSnake.begin(), kSnake.begin() + 7);  // ends on (3, 1)
    scene.Swipe(chain);
    GameObject* knife = FindKnife(scene);
    ASSERT_NE(knife, nullptr);
    // All 8 cells around (3, 1) are on this board of 5 by 4, so the sweep is checked against a
    // full ring.
    const std::vector<int> cut = KnifeBooster::CutCells(KnifeSize::Small, 3, 1, 5, 4, {});
    // The closest the knife has come to each cell so far. Starting at the largest float lets the
    // first frame replace it.
    std::vector<float> nearest(cut.size(), std::numeric_limits<float>::max());

    // The loop must end before the cut, because the knife is destroyed then and the pointer read
    // in here would dangle.
    for (int frame = 0; frame < 48; ++frame) {  // 0.8 s
        scene.rt.Step();
        const platform::Vec3 at = knife->GetTransform().Position();
        for (size_t i = 0; i < cut.size(); ++i)
            nearest[i] = std::min(nearest[i], (scene.Board().TilePositions[size_t(cut[i])] - at).Length());
    }
    // The position is sampled once a frame, so the knife may pass a cell's centre between two
    // samples. The distance therefore has a tolerance instead of having to reach zero.
    for (size_t i = 0; i < cut.size(); ++i) EXPECT_LT(nearest[i], 0.25f) << "cell " << cut[i];
    EXPECT_TRUE(scene.Turn().IsKnifeCutting);
    EXPECT_EQ(scene.Session().MovesLeft, 20) << "the chain's fall is over, the move is not counted yet";
    EXPECT_FALSE(scene.Turn().InputLocked) << "the fall gave input back during the wait";

    // Cell (3, 0) is directly above the knife and was part of the chain, so what stands there now
    // arrived after the swipe.
    const Entity standing = scene.At(3, 0);  // refilled during the wait
    scene.RunSeconds(0.1f);
    EXPECT_FALSE(scene.Turn().IsKnifeCutting);
    EXPECT_EQ(scene.Session().MovesLeft, 19);
    EXPECT_FALSE(scene.Entities().Exists(standing)) << "the cut hits what stands there now";
    EXPECT_EQ(FindKnife(scene), nullptr);
    ASSERT_TRUE(scene.Settle());
    // Settling afterwards must not count the move a second time.
    EXPECT_EQ(scene.Session().MovesLeft, 19);
}

//   22222
//   11111     the chain: row 1, then (4, 2), (3, 2); the knife sits on (3, 2)
//   22211
//   33A3B     A and B: boosters in the cut, below the chain, so they stay put
//   44444
TEST(KnifeCut, BoostersInTheCutAreArmedOrQueuedAndFireAfterTheFiringRequest) {
    // Seven cells earn the small knife, whose ring around (3, 2) covers columns 2 to 4 of rows 1
    // to 3. A at (2, 3) and B at (4, 3) both lie in its lowest row, and A comes first in the
    // cutting order.
    BoosterScene scene({"22222", "11111", "22211", "33333", "44444"}, NoNewBoosters());
    const Entity a = scene.MakeBooster(2, 3, BoosterType::Vertical);
    const Entity b = scene.MakeBooster(4, 3, BoosterType::Vertical);
    scene.Swipe({{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {4, 2}, {3, 2}});
    // Taken after the swipe so that the tiles released by the chain itself are not mistaken for
    // those of the cut.
    const size_t released = scene.trace.tiles.size();
    while (scene.Turn().IsKnifeCutting) scene.rt.Step();

    EXPECT_TRUE(scene.Entities().HasComponent<PendingBoosterData>(a)) << "the first booster found";
    EXPECT_FALSE(scene.Entities().HasComponent<PendingBoosterData>(b));
    // Only one booster is armed at a time. B waits in the queue and is not destroyed with the
    // cut's plain tiles.
    EXPECT_EQ(scene.Turn().PendingBoosterTiles, (std::vector<Entity>{b}));
    EXPECT_EQ(scene.trace.tiles.size(), released + 6) << "8 cells, less the two boosters";
    EXPECT_TRUE(scene.Turn().IsBoosterExploding);

    scene.RunSeconds(0.25f);
    EXPECT_EQ(scene.trace.Count("Booster"), 0) << "the firing request comes 0.3 s after the cut";
    // 0.25 + 0.08 = 0.33 s, just past the 0.3 s delay, so exactly the first booster has fired.
    scene.RunSeconds(0.08f);
    EXPECT_EQ(scene.trace.Count("Booster"), 1);
    // A's vertical blast begins at the top of its column, so a first cell of (2, 0) tells it from
    // B, whose column is 4.
    EXPECT_EQ(scene.Resolution().BlastCells().front(), scene.Index(2, 0)) << "A fires first";
    ASSERT_TRUE(scene.Settle());
    EXPECT_EQ(scene.trace.Count("Booster"), 2);
    EXPECT_FALSE(scene.Entities().Exists(b));
    EXPECT_EQ(scene.Session().MovesLeft, 19);
    EXPECT_EQ(scene.Count<ResolveBoostersData>(), 0u);
}

// Nothing of such a turn is left to fire, so the cut clears the booster flag the knife set:
// otherwise the turn would never end and a stray firing request would wait for the next booster.
TEST(KnifeCut, AKnifeWithNoBoosterInItsChainOrCutEndsTheTurn) {
    BoosterScene scene(kOneColour, NoNewBoosters());
    scene.Swipe(Cells(kSnake.begin(), kSnake.begin() + 7));
    EXPECT_TRUE(scene.Turn().IsBoosterExploding);
    while (scene.Turn().IsKnifeCutting) scene.rt.Step();
    EXPECT_FALSE(scene.Turn().IsBoosterExploding);
    ASSERT_TRUE(scene.Settle());
    EXPECT_EQ(scene.Count<ResolveBoostersData>(), 0u);
    EXPECT_EQ(scene.Count<GravityFinishedEvent>(), 1u);

    // The next turn's booster waits for its chain's fall.
    scene.MakeBooster(2, 3, BoosterType::Horizontal);
    // Three cells are too few for a knife, so this turn shows a booster's normal timing. It would
    // fire too early if a firing request were left over from the knife's turn.
    scene.Swipe({{0, 3}, {1, 3}, {2, 3}});
    EXPECT_TRUE(scene.Count<ApplyGravityData>() > 0);
    // After 0.2 s the booster is still silent; it fires only later, within the settle.
    scene.RunSeconds(0.2f);
    EXPECT_EQ(scene.trace.Count("Booster"), 0);
    ASSERT_TRUE(scene.Settle());
    EXPECT_EQ(scene.trace.Count("Booster"), 1);
}

// A booster that a blast during the knife's wait already put in line, then found in the cut:
// armed once and taken out of the line. Lined up twice, it met itself in its own blast, took
// itself as the next booster and the turn never ended.
TEST(KnifeCut, ABoosterAlreadyInLineIsArmedOnceAndTheTurnEnds) {
    BoosterScene scene(kOneColour, NoNewBoosters());
    const Entity b = scene.MakeBooster(3, 2, BoosterType::Vertical);  // under the knife on (3, 1)
    // Puts the booster in line by hand, standing in for the earlier blast. It lies below the
    // chain, so the chain's fall does not move it out of the cut.
    scene.Turn().PendingBoosterTiles.push_back(b);
    scene.Swipe(Cells(kSnake.begin(), kSnake.begin() + 7));
    while (scene.Turn().IsKnifeCutting) scene.rt.Step();
    EXPECT_TRUE(scene.Entities().HasComponent<PendingBoosterData>(b));
    // Arming has to remove it from the queue as well, so that it is not waiting behind itself.
    EXPECT_TRUE(scene.Turn().PendingBoosterTiles.empty());

    ASSERT_TRUE(scene.Settle()) << "the turn never ended";
    // Exactly one blast: it was neither lost when it left the queue nor fired twice.
    EXPECT_EQ(scene.trace.Count("Booster"), 1);
    EXPECT_FALSE(scene.Entities().Exists(b));
    EXPECT_FALSE(scene.Turn().IsBoosterExploding);
    EXPECT_EQ(scene.Count<ResolveBoostersData>(), 0u);
}

}  // namespace
}  // namespace chainfall
