#include "systems/level_flow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "board/board_data.h"
#include "board/level_session.h"
#include "platform/ecs/world.h"
#include "platform/runtime/runtime.h"
#include "systems/level_creation_system.h"
#include "widgets/goal_test_support.h"

namespace chainfall {
namespace {

using namespace chainfall::testing;

// The rescue of a jelly goal that can no longer be met, on a session whose board is one cell.
// The board check is seen through session.HasJelly: it is rewritten from the board each time.
class JellyRescueTest : public ::testing::Test {
protected:
    JellyRescueTest() {
        world.AddSystem<LevelCreationSystem>(platform::SystemPass::Simulation, "LevelCreationSystem");
    }
    ~JellyRescueTest() override { LevelSession::End(world); }

    void Start(LevelGoalData goal) {
        LevelData record;
        record.Goals = {goal};
        session = &LevelSession::Start(world, record);
        session->Goals.Initialize(record.Goals, {});
        session->Board.Width = session->Board.Height = 1;
        session->Board.TileEntities = {world.Entities().CreateEntity(TileData{})};
        SetJellyOnBoard(false);
    }
    void SetJellyOnBoard(bool jelly) {
        world.Entities().SetComponentData(
            session->Board.TileEntities[0],
            TileData{ColorTileType::Color1, jelly ? VinesCageType::Jelly : VinesCageType::None});
    }
    // Runs the rescue and says whether the board was checked for jelly.
    bool JellyDestroyed() {
        session->HasJelly = !BoardHasJelly();  // a check sets it right
        LevelFlow::OnJellyDestroyed(*session, world);
        const bool checked = session->HasJelly == BoardHasJelly();
        for (LevelDialog dialog : session->TakeDialogRequests()) {
            buyPopups += dialog == LevelDialog::BuyJelly;
            losePopups += dialog == LevelDialog::Lose;
        }
        return checked;
    }
    bool BoardHasJelly() {
        return world.Entities().GetComponentData<TileData>(session->Board.TileEntities[0]).VinesType ==
               VinesCageType::Jelly;
    }
    JellyRescue Rescue() const { return session->Goals.Rescue; }

    platform::Runtime runtime{std::make_unique<platform::HeadlessBackend>(), {}};
    platform::World& world = runtime.GetWorld();
    LevelSession* session = nullptr;
    int buyPopups = 0, losePopups = 0;
};

TEST_F(JellyRescueTest, OffersOneJellyThenLosesThenStaysQuiet) {
    Start(SlotsGoal(SlotType::Jelly, 3));

    JellyDestroyed();
    EXPECT_EQ(buyPopups, 1);
    EXPECT_EQ(Rescue(), JellyRescue::Offered);
    JellyDestroyed();  // the offer is open: nothing more
    EXPECT_EQ(buyPopups, 1);

    session->Goals.Rescue = JellyRescue::Bought;  // the player bought a jelly
    JellyDestroyed();
    EXPECT_EQ(losePopups, 1);
    EXPECT_EQ(Rescue(), JellyRescue::LoseShown);
    JellyDestroyed();
    EXPECT_EQ(buyPopups + losePopups, 2);
}

TEST_F(JellyRescueTest, NoCheckWhileTheBoardIsBusyOrTheGoalCanStillBeMet) {
    Start(SlotsGoal(SlotType::Jelly, 3));
    for (bool* flag : {&session->Turn.IsBoosting, &session->Turn.IsKnifeCutting}) {
        *flag = true;
        EXPECT_FALSE(JellyDestroyed());
        *flag = false;
    }
    for (LevelOutcome outcome : {LevelOutcome::Won, LevelOutcome::Awarding}) {
        session->Outcome = outcome;
        EXPECT_FALSE(JellyDestroyed());
        session->Outcome = LevelOutcome::Playing;
    }
    EXPECT_EQ(buyPopups, 0);

    SetJellyOnBoard(true);
    EXPECT_TRUE(JellyDestroyed());
    EXPECT_EQ(buyPopups, 0);

    SetJellyOnBoard(false);
    std::vector<GoalCount> counts;
    for (int i = 0; i < 3; ++i) session->Goals.CountSlot({SlotType::Jelly, {}}, counts);
    JellyDestroyed();  // met with the last jelly: nothing to rescue
    EXPECT_EQ(buyPopups, 0);
    EXPECT_EQ(Rescue(), JellyRescue::NotOffered);
}

TEST_F(JellyRescueTest, OnlyTheSingleJellyGoalAsks) {
    Start(SlotsGoal(SlotType::Jelly2, 3));
    EXPECT_FALSE(JellyDestroyed());
    Start(SlotsGoal(SlotType::Ice, 3));
    EXPECT_FALSE(JellyDestroyed());
    EXPECT_EQ(buyPopups, 0);
}

}  // namespace
}  // namespace chainfall
