/*
 * Plays shipped level 1 on a test board and checks its demonstration from start to end: a hand
 * moving over a chain, that chain glowing, and other tiles greyed. TutorialBoard starts the level;
 * the tests then advance time with RunSeconds or Frames, touch the board with Press, DragTo,
 * Release or Swipe, and read what changed. The state they read is spread out: the hand belongs to
 * the tutorial system, the glow to the possible-move system, the greying to the tile sprites and
 * the session's chain, and the flag that a demonstration is due to the session.
 */
#include "systems/tutorial_system.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "board/file_utils.h"
#include "board/tutorial_data.h"
#include "common/board_kit.h"
#include "platform/assets/asset_loader.h"
#include "platform/scene/game_object.h"
#include "platform/scene/sprite_renderer.h"
#include "systems/possible_move_system.h"

// The demonstration on the shipped level 1, whose chain is the three authored reds of row 5.
namespace chainfall {
namespace {

using platform::Entity;
using platform::GameObject;

// Column and row of each cell, in the order the hand visits them; the glow is compared in this
// order too.
const std::vector<std::pair<int, int>> kChain = {{1, 5}, {2, 5}, {3, 5}};
constexpr float kCellTolerance = 0.2f;  // of a cell: a frame's step, and a little more

class TutorialBoard : public testing::BoardKit {
public:
    // The level start as the in-level screen makes it: the tutorial sees the create-level
    // event before level creation builds the board from it, in the same pass.
    void StartLevel(int level) {
        record = *FileUtils::LoadLevel(level);
        pools.Initialize(record);
        particles.Initialize();
        LevelSession& session = LevelSession::Start(world, record);
        session.Scene = {&pools, &particles, &camera};
        // The goals take the colours the pools have drawn, so the pools must have been initialized
        // from the record first.
        session.Goals.Initialize(record.Goals, pools.RandomizedColors());
        LevelCreation().Initialize();
        Input().Initialize();
        Enable<LevelCreationSystem, TutorialSystem>();
        // The systems are enabled before this event is created, and the single frame below is the
        // pass in which they meet it.
        Entities().CreateEntity(CreateLevelEvent{record.Number()});
        Frames(1);
    }
    TutorialSystem& Tutorial() { return System<TutorialSystem>(); }
    // Null while no hand is on the scene, so tests check it before looking at its parent or
    // children.
    GameObject* Hand() { return Tutorial().Hand(); }
    // The glow is the hint of PossibleMoveSystem, not something TutorialSystem holds itself.
    SuggestionHint& Glow() { return System<PossibleMoveSystem>().Hint(); }
    platform::Color Tint(int x, int y) {
        return VisualAt(x, y)->GetComponent<platform::SpriteRenderer>()->color;
    }
    // Reads the red channel alone: a tile counts as greyed once its tint falls below 0.9 there.
    bool Greyed(int x, int y) { return Tint(x, y).r < 0.9f; }
    // Tests a square around the cell centre, not a circle: each axis may be off by less than 0.2
    // of a sprite's width. With no hand the answer is false, so an expectation fails instead of
    // reading through null.
    bool HandNear(std::pair<int, int> cell) {
        if (!Hand()) return false;
        const platform::Vec3 at = Hand()->GetTransform().Position();
        const platform::Vec3 centre = CellCentre(cell.first, cell.second);
        const float reach = kCellTolerance * Cells().spriteWidth;
        return std::abs(at.x - centre.x) < reach && std::abs(at.y - centre.y) < reach;
    }
    // A tile of another colour than the chain's, which nothing links to the chain.
    std::pair<int, int> OtherColourTile() {
        // Scans from row 0 and returns the first match. Has comes before Get because a cell need
        // not hold a tile with TileData.
        for (int y = 0; y < Cells().Height; ++y)
            for (int x = 0; x < Cells().Width; ++x)
                if (Has<TileData>(x, y) && Get<TileData>(x, y).Type != ColorTileType::Color1) return {x, y};
        throw std::logic_error("a board of one colour");
    }

    LevelData record;
};

TEST(TutorialSystem, IsOffUntilTheLevelStartSwitchesItOn) {
    TutorialBoard board;
    EXPECT_FALSE(board.Tutorial().Enabled);
}

TEST(TutorialSystem, TheHandComesTwoSecondsAfterTheStartAndWalksTheChainOverAndOver) {
    TutorialBoard board;
    board.StartLevel(1);
    EXPECT_TRUE(board.Session().IsTutorial);
    board.RunSeconds(1.9f);
    EXPECT_EQ(board.Hand(), nullptr);
    EXPECT_EQ(board.Session().Chain.DarkTiles.size(), 0u);

    board.RunSeconds(0.2f);  // 2.1 s
    ASSERT_NE(board.Hand(), nullptr);
    EXPECT_EQ(board.Hand()->Parent(), nullptr) << "placed at the top of the scene";
    // One pass is half a second per listed cell: 1.5 s over the two steps of the chain.
    board.RunSeconds(0.65f);  // 2.75 s: half a pass
    EXPECT_TRUE(board.HandNear(kChain[1]));
    // 3.6 s is 1.6 s after the hand came, so 0.1 s into the second pass. At an even pace that is
    // 0.1 / 1.5 * 2, about 0.13 of a cell past the first one and within the 0.2 tolerance.
    board.RunSeconds(0.85f);  // 3.6 s: the next pass has begun at the first cell
    EXPECT_TRUE(board.HandNear(kChain[0]));
    board.RunSeconds(0.65f);  // 4.25 s
    EXPECT_TRUE(board.HandNear(kChain[1]));
    EXPECT_TRUE(board.Session().IsTutorial);
}

TEST(TutorialSystem, TheChainGlowsAndTilesThatCannotJoinItAreGreyed) {
    TutorialBoard board;
    board.StartLevel(1);
    board.RunSeconds(2.1f);
    ASSERT_TRUE(board.Glow().IsShowing());
    std::vector<Entity> chain;
    for (auto [x, y] : kChain) chain.push_back(board.At(x, y));
    // Compares vectors, so the glow must list the same entities in chain order, with none extra.
    EXPECT_EQ(board.Glow().HintedTiles(), chain);
    for (auto [x, y] : kChain) EXPECT_FALSE(board.Greyed(x, y)) << x << "," << y;
    const auto [ox, oy] = board.OtherColourTile();
    EXPECT_TRUE(board.Greyed(ox, oy));
}

// The goals popup holds board input past the two seconds: the chain lights up when it opens.
TEST(TutorialSystem, WhileInputIsHeldTheChainWaitsToGlow) {
    TutorialBoard board;
    board.StartLevel(1);
    // Locked only after the level start, so the two seconds run with input held. The hand and the
    // greying still appear; the glow alone waits.
    board.Turn().InputLocked = true;
    board.RunSeconds(2.1f);
    ASSERT_NE(board.Hand(), nullptr);
    EXPECT_FALSE(board.Glow().IsShowing());
    const auto [ox, oy] = board.OtherColourTile();
    EXPECT_TRUE(board.Greyed(ox, oy));

    board.Turn().InputLocked = false;
    board.Frames(1);
    EXPECT_TRUE(board.Glow().IsShowing());
}

TEST(TutorialSystem, TheFirstPressEndsItAndIsAnOrdinaryPress) {
    TutorialBoard board;
    board.StartLevel(1);
    board.RunSeconds(2.1f);
    ASSERT_NE(board.Hand(), nullptr);

    board.Press(1, 5);
    EXPECT_FALSE(board.Session().IsTutorial);
    EXPECT_EQ(board.Input().SelectedTiles().size(), 1u) << "the press starts a chain";
    EXPECT_FALSE(board.Glow().IsShowing());
    board.Frames(1);
    EXPECT_EQ(board.Hand(), nullptr);

    board.DragTo(2, 5);
    board.DragTo(3, 5);
    board.Release();
    EXPECT_EQ(board.Count<MatchHappenedEvent>(), 1u) << "the chain was released as any other";
    const auto [ox, oy] = board.OtherColourTile();
    EXPECT_FALSE(board.Greyed(ox, oy));
    // Longer than the two-second delay, so a timer started again by the press would have brought
    // the hand back by now.
    board.RunSeconds(3);
    EXPECT_EQ(board.Hand(), nullptr) << "the demonstration does not come back";
}

TEST(TutorialSystem, APressBeforeTheTwoSecondsMeansItIsNeverShown) {
    TutorialBoard board;
    board.StartLevel(1);
    board.RunSeconds(1);
    // A cell outside the chain, pressed at 1 s: the press need not touch the demonstrated tiles to
    // cancel it. The wait that follows ends at 3 s, well past the moment the hand would have come.
    board.Press(0, 0);
    board.Release();
    board.RunSeconds(2);
    EXPECT_FALSE(board.Session().IsTutorial);
    EXPECT_EQ(board.Hand(), nullptr);
    EXPECT_FALSE(board.Glow().IsShowing());
    EXPECT_EQ(board.Session().Chain.DarkTiles.size(), 0u);
}

TEST(TutorialSystem, EveryStartOfTheLevelShowsItAgain) {
    TutorialBoard board;
    board.StartLevel(1);
    board.RunSeconds(2.1f);
    GameObject* first = board.Hand();
    ASSERT_NE(first, nullptr);

    board.StartLevel(1);  // the old hand is gone with the attempt
    EXPECT_EQ(board.Hand(), nullptr);
    EXPECT_TRUE(board.Session().IsTutorial);
    // The delay is counted afresh from the second start, so the full two seconds must pass again.
    board.RunSeconds(2.1f);
    EXPECT_NE(board.Hand(), nullptr);
    EXPECT_TRUE(board.HandNear(kChain[0]) || board.HandNear(kChain[1]));
}

TEST(TutorialSystem, ABrokenRecordShowsNothingAndTheLevelPlaysOn) {
    struct Case {
        const char* name;
        nlohmann::json record;
    } cases[] = {
        {"a cell off the board", {{"IdxList", {31, 32, 99}}, {"Hand", "Tutorials/Hand"}}},
        {"a field it does not know", {{"IdxList", {31, 32, 33}}, {"Hand", "Tutorials/Hand"}, {"Loop", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TutorialBoard board;
        // Provided before StartLevel, so the faulty record is already in place when the level
        // begins. Each case has its own board, and nothing carries over between them.
        board.rt.Assets().Provide(TutorialData::PathOf(1), c.record);
        board.StartLevel(1);
        board.RunSeconds(2.1f);
        EXPECT_EQ(board.Hand(), nullptr);
        EXPECT_EQ(board.Session().Chain.DarkTiles.size(), 0u);
        // The same three cells, swiped by the player, must still make a match although the
        // demonstration was refused.
        board.Swipe(kChain);
        EXPECT_EQ(board.Count<MatchHappenedEvent>(), 1u);
    }
}

TEST(TutorialSystem, TheHandIsACopyOfTheTemplateTheRecordNames) {
    struct Case {
        const char* hand;
        bool placed;
    } cases[] = {{"Tutorials/Hand", true}, {"Tutorials/BigHand", true}, {"Tutorials/NoSuchHand", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hand);
        TutorialBoard board;
        // The child named Big marks this template, so finding it under the hand shows which
        // template was copied.
        board.rt.Prefabs().Register("Tutorials/BigHand", [](GameObject& root) { root.CreateChild("Big"); });
        board.rt.Assets().Provide(TutorialData::PathOf(1), {{"IdxList", {31, 32, 33}}, {"Hand", c.hand}});
        board.StartLevel(1);
        board.RunSeconds(2.1f);
        EXPECT_TRUE(board.Glow().IsShowing()) << "the chain is shown with or without a hand";
        ASSERT_EQ(board.Hand() != nullptr, c.placed);
        // Without a template there is no hand to inspect or dismiss, and the glow has already been
        // checked.
        if (!c.placed) continue;
        EXPECT_EQ(board.Hand()->FindChild("Big") != nullptr, std::string(c.hand) == "Tutorials/BigHand");
        board.Press(1, 5);
        board.Frames(1);
        EXPECT_EQ(board.Hand(), nullptr) << "any hand leaves with the first press";
    }
}

}  // namespace
}  // namespace chainfall
