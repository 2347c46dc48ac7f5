#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "pieces/tile.h"
#include "platform/services/log.h"
#include "systems/gravity_scene.h"

namespace chainfall {
namespace {

using platform::Entity;
using testing::BoardRecord;
using testing::GravityScene;
using Rows = std::vector<std::string>;

// Collects the diagnostic lines while it lives.
class LogLines {
public:
    LogLines()
        : previous(platform::Log::SetSink(
              [this](platform::LogLevel, std::string_view line) { lines.emplace_back(line); })) {}
    ~LogLines() { platform::Log::SetSink(previous); }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;
    int Count(const std::string& line) const { return int(std::count(lines.begin(), lines.end(), line)); }

private:
    std::vector<std::string> lines;
    platform::Log::Sink previous;
};

// Every cell's entity sits where its TilePosition says, at rest on its cell centre, and the cell
// visual is that entity's own.
void ExpectBoardConsistent(GravityScene& scene) {
    auto& entities = scene.Entities();
    for (int y = 0; y < scene.Board().Height; ++y) {
        for (int x = 0; x < scene.Board().Width; ++x) {
            SCOPED_TRACE("cell " + std::to_string(x) + "," + std::to_string(y));
            const Entity e = scene.At(x, y);
            if (!entities.Exists(e) || entities.HasComponent<HoleSlotData>(e)) continue;
            const TilePosition pos = entities.GetComponentData<TilePosition>(e);
            EXPECT_EQ(pos.X, x);
            EXPECT_EQ(pos.Y, y);
            const platform::Vec3 centre = scene.CellCentre(x, y);
            const WorldPosition world = entities.GetComponentData<WorldPosition>(e);
            EXPECT_FLOAT_EQ(world.x, centre.x);
            EXPECT_FLOAT_EQ(world.y, centre.y);
            ASSERT_NE(scene.VisualAt(x, y), nullptr);
            EXPECT_EQ(EntityOf(*scene.VisualAt(x, y)), e);
            EXPECT_FLOAT_EQ(scene.VisualAt(x, y)->GetTransform().Position().y, centre.y);
        }
    }
}

TEST(GravitySystem, TilesAboveAGapDropKeepingTheirOrderAndTheTopIsRefilled) {
    GravityScene scene(BoardRecord({"12", "34", "..", "5."}));
    const Entity one = scene.At(0, 0), two = scene.At(1, 0), three = scene.At(0, 1), four = scene.At(1, 1);
    scene.EndMove();
    ASSERT_TRUE(scene.Settle());

    EXPECT_EQ(scene.Map(), (Rows{"66", "16", "32", "54"}));
    EXPECT_EQ(scene.At(0, 1), one);
    EXPECT_EQ(scene.At(0, 2), three);
    EXPECT_EQ(scene.At(1, 2), two);
    EXPECT_EQ(scene.At(1, 3), four);
    ExpectBoardConsistent(scene);
    EXPECT_EQ(scene.Entities().Count<GravityTag>(), 0u);
}

// A chain of two cells far apart plus a booster blast can both ask for gravity in one frame.
TEST(GravitySystem, SeveralRequestsInOneFrameMakeOneStepWithTheFirstValues) {
    GravityScene scene(BoardRecord({"12", "34", "..", "5."}));
    const Entity one = scene.At(0, 0), two = scene.At(1, 0);
    scene.Entities().CreateEntity(ApplyGravityData{7, scene.Index(0, 1), MoveDirection::Vertical});
    scene.Entities().CreateEntity(ApplyGravityData{9, scene.Index(1, 2), MoveDirection::DiagonalLeft});
    LogLines log;
    scene.rt.Step();

    EXPECT_EQ(log.Count("Update GravitySystem"), 1);
    EXPECT_EQ(scene.Runs("GravitySystem").size(), 1u);
    ASSERT_EQ(scene.At(0, 1), one);
    const AddBoosterData booster = scene.Entities().GetComponentData<AddBoosterData>(one);
    EXPECT_EQ(booster.MatchSize, 7);
    EXPECT_EQ(booster.MatchDirection, MoveDirection::Vertical);
    ASSERT_EQ(scene.At(1, 2), two);
    EXPECT_FALSE(scene.Entities().HasComponent<AddBoosterData>(two));
    // Both requests are gone; what is left is the refill's own request for the next frame.
    ASSERT_EQ(scene.Entities().Count<ApplyGravityData>(), 1u);
    const Entity next = scene.Entities().With<ApplyGravityData>().front();
    EXPECT_EQ(scene.Entities().GetComponentData<ApplyGravityData>(next).MatchSize, 0);
}

struct BoosterCase {
    const char* name;
    Rows board;
    int matchX, matchY;  // cell of the chain's last plain tile
    bool fallsThere;     // an existing content falls into that cell (else a new tile comes)
};

const BoosterCase kBoosterCases[] = {
    {"a tile falls into the chain's last cell", {"1.", "2.", ".."}, 0, 2, true},
    {"nothing falls there: the new tile carries it", {"1.", "2.", ".."}, 1, 1, false},
};

TEST(GravitySystem, TheChainsLastCellAsksForItsBooster) {
    for (const BoosterCase& c : kBoosterCases) {
        SCOPED_TRACE(c.name);
        GravityScene scene(BoardRecord(c.board));
        const Entity falling = scene.At(0, 1);
        scene.Entities().CreateEntity(
            ApplyGravityData{6, scene.Index(c.matchX, c.matchY), MoveDirection::DiagonalRight});
        scene.rt.Step();

        const Entity target = scene.At(c.matchX, c.matchY);
        EXPECT_EQ(target == falling, c.fallsThere);
        ASSERT_TRUE(scene.Entities().HasComponent<AddBoosterData>(target));
        const AddBoosterData booster = scene.Entities().GetComponentData<AddBoosterData>(target);
        EXPECT_EQ(booster.MatchSize, 6);
        EXPECT_EQ(booster.MatchDirection, MoveDirection::DiagonalRight);
        EXPECT_EQ(scene.Entities().Count<AddBoosterData>(), 1u);
    }
}

TEST(GravitySystem, AContentAlreadyAskingForABoosterKeepsItsRequest) {
    GravityScene scene(BoardRecord({"1", "2", "."}));
    const Entity two = scene.At(0, 1);
    scene.Entities().AddComponentData(two, AddBoosterData{3, MoveDirection::Vertical});
    scene.Entities().CreateEntity(ApplyGravityData{8, scene.Index(0, 2), MoveDirection::Horizontal});
    scene.rt.Step();
    ASSERT_EQ(scene.At(0, 2), two);
    EXPECT_EQ(scene.Entities().GetComponentData<AddBoosterData>(two).MatchSize, 3);
}

TEST(GravitySystem, ARequestOutsideTheBoardAsksForNoBoosterButStillSettles) {
    GravityScene scene(BoardRecord({"1", "."}));
    scene.Entities().CreateEntity(ApplyGravityData{8, 99, MoveDirection::Horizontal});
    scene.rt.Step();
    EXPECT_EQ(scene.Entities().Count<AddBoosterData>(), 0u);
    EXPECT_EQ(scene.Map(), (Rows{"6", "1"}));
}

// Cells under a stone fill only by sliding in from the side, and the side fills only from the top:
// each refill that creates tiles brings one more gravity step, until a refill creates nothing.
TEST(GravitySystem, RefillAndGravityAlternateUntilTheRefillCreatesNothing) {
    GravityScene scene(BoardRecord({"S.", "..", ".."}));
    scene.Entities().CreateEntity(ApplyGravityData{});
    ASSERT_TRUE(scene.Settle());

    EXPECT_EQ(scene.Map(), (Rows{"S6", "66", "66"}));
    EXPECT_EQ(scene.Runs("GravitySystem").size(), 4u);
    EXPECT_EQ(scene.Runs("FillEmptySlotsSystem").size(), 4u);
    ExpectBoardConsistent(scene);
}

}  // namespace
}  // namespace chainfall
