/*
 * Runs the popup on a headless runtime, where RunSeconds moves simulated time on, and checks when
 * the dialog closes and what that does to the board's input lock. The fixture registers the
 * prefab, builds a canvas with its screen and starts a level session before a test shows anything.
 * Show installs a close action that counts its calls and clears InputLocked, and the tests read
 * both effects after letting time pass.
 */
#include "popups/no_more_move_popup.h"

#include <gtest/gtest.h>

#include <memory>

#include "board/level_session.h"
#include "platform/ecs/world.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/game_object.h"
#include "platform/scene/prefab.h"
#include "platform/ui/rect_transform.h"
#include "popups/game_manager.h"
#include "screens/base_screen.h"
#include "widgets/ui_builder.h"

namespace chainfall {
namespace {

class NoMoreMovePopupTest : public ::testing::Test {
protected:
    NoMoreMovePopupTest() {
        runtime.Prefabs().Register(NoMoreMovePopup::Path, NoMoreMovePopup::Build);
        platform::RectTransform& rect =
            UiBuilder::MakeCanvas(runtime.CurrentScene().CreateObject("Canvas"), 0);
        rect.Object().AddComponent<BaseScreen>().rectCanvas = &rect;
    }
    // Runs before the members are destroyed, so the session ends while the runtime's world still
    // exists.
    ~NoMoreMovePopupTest() override { LevelSession::End(runtime.GetWorld()); }

    NoMoreMovePopup& Show() {
        auto* popup = GameManager::Instance()->OnShowDialog<NoMoreMovePopup>(NoMoreMovePopup::Path);
        EXPECT_NE(popup, nullptr);
        popup->SetActionClose([this] {
            ++closed;
            session.Turn.InputLocked = false;  // what the in-level screen's close action does
        });
        return *popup;
    }
    bool Open() const { return GameManager::Instance()->GetDialog<NoMoreMovePopup>() != nullptr; }

    platform::Runtime runtime{std::make_unique<platform::HeadlessBackend>(), {}};
    // Must stay declared after runtime: members are initialised in declaration order, and this one
    // needs runtime's world.
    LevelSession& session = LevelSession::Start(runtime.GetWorld(), LevelData{});
    int closed = 0;
};

TEST_F(NoMoreMovePopupTest, ClosesItselfOneAndAHalfSecondsAfterShowing) {
    Show();
    // The two waits bracket the delay, from 0.05 s before it to 0.05 s after it.
    runtime.RunSeconds(NoMoreMovePopup::CloseDelay - 0.05f);
    EXPECT_TRUE(Open());
    runtime.RunSeconds(0.1f);
    EXPECT_FALSE(Open());
    // The dialog already counts as not open while it animates out, so the close action is checked
    // only after this wait.
    runtime.RunSeconds(0.3f);  // the hide animation
    EXPECT_EQ(closed, 1);
    runtime.RunSeconds(3);
    EXPECT_EQ(closed, 1);
}

TEST_F(NoMoreMovePopupTest, ClosedEarlyItDoesNotCutALaterShowingShort) {
    NoMoreMovePopup& popup = Show();
    runtime.RunSeconds(1);
    GameManager::Instance()->OnHideDialog(popup);
    runtime.RunSeconds(0.3f);
    // With a delay of 1.5 s, the first showing is closed at 1.0 s and this one starts at 1.3 s.
    // The check at 2.3 s is past the first showing's 1.5 s mark, and the one at 2.9 s is just past
    // this showing's own end at 2.8 s.
    Show();
    runtime.RunSeconds(1);  // the first showing's close would have come by now
    EXPECT_TRUE(Open());
    runtime.RunSeconds(0.6f);
    EXPECT_FALSE(Open());
}

// Its close action opens the board, but a reshuffle still under way keeps it shut.
TEST_F(NoMoreMovePopupTest, TheBoardStaysLockedUntilTheShuffleIsDone) {
    for (const bool swapping : {true, false}) {
        SCOPED_TRACE(swapping);
        session.Turn.IsSwapping = swapping;
        session.Turn.InputLocked = true;
        Show();
        runtime.RunSeconds(NoMoreMovePopup::CloseDelay + 0.4f);
        // The close action clears the lock in both passes, so a lock still set in the swapping
        // pass shows that the shuffle state outweighs it.
        EXPECT_EQ(session.Turn.InputLocked, swapping);
    }
}

}  // namespace
}  // namespace chainfall
