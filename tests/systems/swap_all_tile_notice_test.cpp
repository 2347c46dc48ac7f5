// The reshuffle as a player meets it: a level in the real "Game" scene whose board has no move.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/level_session.h"
#include "platform/ui/graphics.h"
#include "popups/confirmation_popup.h"
#include "popups/game_manager.h"
#include "popups/no_more_move_popup.h"
#include "progress/join_game_helper.h"
#include "screens/game_screen.h"
#include "screens/game_setup.h"
#include "screens/screens_test_support.h"

namespace chainfall::screens_test {
namespace {

// Two tiles of each colour: no shuffle can ever make a move.
nlohmann::json HopelessLevel() {
    nlohmann::json tiles = nlohmann::json::array();
    for (const char* colour : {"Color1", "Color1", "Color2", "Color2", "Color3", "Color3"})
        tiles.push_back({{"TileType", "Color"}, {"ColorTileType", colour}});
    return {{"Width", 3},
            {"Height", 2},
            {"Moves", 10},
            {"Star1Score", 100},
            {"Star2Score", 200},
            {"Star3Score", 300},
            {"Tiles", tiles},
            {"Goals", {{{"Type", "CollectScores"}, {"Amount", 5000}}}},
            {"AvailableColors", {"Color1", "Color2", "Color3"}}};
}

class ReshuffleNoticeTest : public RuntimeTest {
protected:
    ReshuffleNoticeTest() {
        SetUpGame(runtime);
        runtime.Assets().Provide("Levels/4", HopelessLevel());
        JoinGameHelper::StartLevel(4);
        runtime.LoadScene("Game");
        runtime.Step();
    }
    LevelSession& Session() {
        LevelSession* session = LevelSession::Of(runtime.GetWorld());
        if (!session) throw std::logic_error("no level session");
        return *session;
    }
    TurnState& Turn() { return Session().Turn; }
    std::vector<platform::Entity> Cells() { return Session().Board.TileEntities; }
    // Runs until the next no-move notice has been shown; false when none came within `seconds`.
    bool RunToNotice(TraceRecorder& trace, float seconds) {
        const int shown = trace.PopupCount(NoMoreMovePopup::Path);
        for (int frame = 0; frame < int(seconds * 60); ++frame) {
            runtime.Step();
            if (trace.PopupCount(NoMoreMovePopup::Path) > shown) return true;
        }
        return false;
    }
};

// The first search comes 2 s after the board is built; it finds nothing, the notice opens and
// the board is locked until the shuffle 2 s later, even though the notice itself goes earlier.
TEST_F(ReshuffleNoticeTest, TheNoticeComesFirstAndTheTilesMoveTwoSecondsLater) {
    TraceRecorder trace;
    const std::vector<platform::Entity> built = Cells();
    ASSERT_TRUE(RunToNotice(trace, 3));
    EXPECT_TRUE(Turn().IsSwapping);
    EXPECT_TRUE(Turn().InputLocked);
    ASSERT_NE(GameManager::Instance()->GetDialog<NoMoreMovePopup>(), nullptr);

    Run(NoMoreMovePopup::CloseDelay + 0.3f);
    EXPECT_EQ(GameManager::Instance()->GetDialog<NoMoreMovePopup>(), nullptr)
        << "the notice closed by itself";
    EXPECT_FALSE(Turn().DialogOpen);
    EXPECT_TRUE(Turn().InputLocked) << "no chain may start on tiles about to move";
    EXPECT_EQ(Cells(), built);
    EXPECT_EQ(Turn().SwapCount, 0);

    Run(0.25f);
    EXPECT_EQ(Turn().SwapCount, 1);
    EXPECT_NE(Cells(), built) << "the tiles traded places";
}

TEST_F(ReshuffleNoticeTest, ThreeReshufflesThenTheRestartIsOfferedOnce) {
    TraceRecorder trace;
    for (int shuffle = 0; shuffle < 3; ++shuffle) ASSERT_TRUE(RunToNotice(trace, 3)) << shuffle;
    EXPECT_FALSE(RunToNotice(trace, 4)) << "no fourth reshuffle";
    EXPECT_EQ(Turn().SwapCount, 4);
    EXPECT_EQ(trace.PopupCount("Popups/ConfirmationPopup"), 1);
    auto* offer = GameManager::Instance()->GetDialog<ConfirmationPopup>();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->primaryText->Value, "No possible");
    EXPECT_TRUE(Turn().InputLocked);

    offer->ClickCloseDialog();
    Run(0.5f);
    runtime.GetWorld().Entities().CreateEntity(CheckPossibleMoveTag{});
    Run(1);
    EXPECT_EQ(trace.PopupCount("Popups/ConfirmationPopup"), 1) << "asked once per level";
    EXPECT_FALSE(Turn().InputLocked);
}

}  // namespace
}  // namespace chainfall::screens_test
