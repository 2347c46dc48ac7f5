/*
 * Checks how the manager opens, reuses and closes popups and how it changes scenes behind the
 * loading cover. The fixture registers two scenes, A and B, and a popup builder that counts its
 * runs, so a test can tell a kept popup from a fresh one. Popups live as long as their scene: a
 * repeated path gives the same object until the scene goes. Time moves only through Run and Step,
 * so the tests place their checks just after each fade or wait ends.
 */
#include "popups/game_manager.h"

#include <gtest/gtest.h>

#include "platform/ui/graphics.h"
#include "popups/alert_popup.h"
#include "popups/confirmation_popup.h"
#include "popups/popup_registry.h"
#include "screens/base_screen.h"
#include "screens/loading_manager.h"
#include "screens/screen_layout.h"
#include "screens/screens_test_support.h"

namespace chainfall::screens_test {
namespace {

// Counts the clears so that a test can see when, during a scene change, the manager lets the old
// screen go.
class CountingScreen final : public BaseScreen {
public:
    void OnClear() override { ++clears; }
    int clears = 0;
};

// The fixture puts its own counting builder under this path, so winBuilds grows with each fresh
// build and stays put on reuse.
constexpr const char* WinPath = "Popups/WinPopup";

class GameManagerTest : public RuntimeTest {
protected:
    GameManagerTest() {
        AddManagers();
        PopupRegistry::RegisterAll(runtime.Prefabs());
        runtime.Prefabs().Register(WinPath, [this](platform::GameObject& root) {
            ++winBuilds;
            BuildPlainPopup(root);
        });
        for (const char* name : {"A", "B"}) {
            // The name is captured by value because the builder runs long after the loop variable
            // is gone.
            runtime.RegisterScene(name, [this, name](platform::Scene& scene) {
                // The snapshot is taken before B gets its screen, so it shows what was on display
                // while the scene was being built. Wrapping the name in a string compares the
                // text, not two pointers.
                if (std::string(name) == "B")
                    atBuildOfB = {true, Cover().color.a, Cover().Object().ActiveSelf(), raised};
                ScreenLayout::Create<CountingScreen>(scene);
            });
        }
        runtime.LoadScene("A");
        runtime.Step();
        manager = GameManager::Instance();
    }

    platform::Image& Cover() { return *LoadingManager::Instance()->imgLoadingScene; }
    // Looks the screen up on each call, because a scene change replaces it. A test that needs the
    // old one must take its reference before the change.
    CountingScreen& Screen() { return *dynamic_cast<CountingScreen*>(manager->GetScene()); }

    // State of the cover and of the scene-changing event at the moment B is built. The defaults
    // stand for a build that has not happened yet.
    struct Snapshot {
        bool built = false;
        float coverAlpha = 0;
        bool coverShown = false;
        int changingRaised = 0;
    };

    GameManager* manager = nullptr;
    int winBuilds = 0;
    int raised = 0;
    Snapshot atBuildOfB;
};

// The kept popup is one object, yet each request counts as an opening: one build, two entries in
// the open list and two traced showings.
TEST_F(GameManagerTest, ShowingAPathTwiceInASceneReusesThePopupAndListsItTwice) {
    TraceRecorder trace;
    Popup* first = manager->OnShowDialog<Popup>(WinPath);
    Popup* second = manager->OnShowDialog<Popup>(WinPath);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(winBuilds, 1);
    EXPECT_EQ(manager->OpenPopups(), (std::vector<Popup*>{first, first}));
    EXPECT_EQ(trace.popups, (std::vector<std::string>{WinPath, WinPath}));
    EXPECT_EQ(first->Object().Parent(), &Screen().Object()) << "popups open under the screen's rectangle";
}

TEST_F(GameManagerTest, ASceneChangeDropsTheOldPopupsAndTheNextRequestBuildsAfresh) {
    manager->OnShowDialog<Popup>(WinPath);
    manager->OnLoadScene("B");
    // The extra 0.05 s carries the run past the end of the fade, so the check doesn't depend on
    // the exact frame.
    Run(LoadingManager::FadeTime + 0.05f);
    EXPECT_TRUE(manager->OpenPopups().empty()) << "emptied once the cover is up";
    Run(1.5f);
    ASSERT_EQ(runtime.CurrentScene().Name(), "B");
    Popup* fresh = manager->OnShowDialog<Popup>(WinPath);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(winBuilds, 2);
    // A popup kept from scene A would be dead by now, so the new one has to belong to the scene
    // that is current.
    EXPECT_EQ(&fresh->Object().GetScene(), &runtime.CurrentScene());
}

// Three requests fail in different ways: no template, a new copy of the wrong type, and a kept
// popup of the wrong type. Only the first is logged, and all three answer null.
TEST_F(GameManagerTest, AMissingTemplateIsLoggedAndAWrongKindAnswersNothing) {
    LogCapture log;
    TraceRecorder trace;
    EXPECT_EQ(manager->OnShowDialog<Popup>("Popups/NoSuchPopup"), nullptr);
    EXPECT_TRUE(log.Contains("CAN NOT LOAD DATA BY PATH: Popups/NoSuchPopup"));

    log.lines.clear();
    EXPECT_EQ(manager->OnShowDialog<AlertPopup>(WinPath), nullptr) << "a fresh copy of another kind";
    ASSERT_NE(manager->OnShowDialog<Popup>("Popups/AlertPopup"), nullptr);
    EXPECT_EQ(manager->OnShowDialog<ConfirmationPopup>("Popups/AlertPopup"), nullptr)
        << "a kept popup of another kind";
    EXPECT_FALSE(log.Contains("CAN NOT LOAD"));
    // Refused requests leave no trace and no open entry, so the one successful alert is all that
    // remains.
    EXPECT_EQ(trace.popups, (std::vector<std::string>{"Popups/AlertPopup"}));
    EXPECT_EQ(manager->OpenPopups().size(), 1u);
}

// Lookups follow the class hierarchy: an open alert also answers for the base Popup, but not for
// its sibling type.
TEST_F(GameManagerTest, KindsAnswerIsDialogAndGetDialog) {
    EXPECT_FALSE(manager->IsDialog<Popup>());
    auto* alert = manager->OnShowDialog<AlertPopup>("Popups/AlertPopup");
    EXPECT_TRUE(manager->IsDialog<Popup>());
    EXPECT_TRUE(manager->IsDialog<AlertPopup>());
    EXPECT_FALSE(manager->IsDialog<ConfirmationPopup>());
    EXPECT_EQ(manager->GetDialog<Popup>(), alert);
    EXPECT_EQ(manager->GetDialog<ConfirmationPopup>(), nullptr);
}

TEST_F(GameManagerTest, ShowScalesThePanelInAndRunsTheCallbackOnce) {
    int shown = 0;
    Popup* popup = manager->OnShowDialog<Popup>(WinPath, {}, [&shown] { ++shown; });
    // The panel starts at scale 0 and alpha 0 before any frame has run, so the popup can't flash
    // at full size.
    EXPECT_EQ(popup->panel->GetTransform().LocalScale.x, 0);
    EXPECT_EQ(popup->canvasGroup->Alpha, 0);
    Run(popup->transitionTime + 0.05f);
    EXPECT_FLOAT_EQ(popup->panel->GetTransform().LocalScale.x, 1);
    EXPECT_FLOAT_EQ(popup->canvasGroup->Alpha, 1);
    // A further second with the popup still open shows that the callback isn't repeated on later
    // frames.
    Run(1);
    EXPECT_EQ(shown, 1);
}

TEST_F(GameManagerTest, ClickCloseRaisesClosingShrinksLinearlyThenRunsTheLastCloseActionOnce) {
    TraceRecorder trace;
    Popup* popup = manager->OnShowDialog<Popup>(WinPath);
    Run(0.3f);
    int closing = 0, firstAction = 0, secondAction = 0;
    popup->OnClosing.Subscribe([&closing] { ++closing; });
    // Setting a close action replaces the one before it, so just the second counter may move.
    popup->SetActionClose([&firstAction] { ++firstAction; });
    popup->SetActionClose([&secondAction] { ++secondAction; });

    popup->ClickCloseDialog();
    EXPECT_EQ(closing, 1);
    EXPECT_TRUE(manager->OpenPopups().empty());
    EXPECT_TRUE(trace.Played("PopupCloseButton"));
    Run(0.1f);
    // Halfway through the 0.2 s the scale is about 1 - 0.1 / 0.2 = 0.5. The tolerance of 0.1
    // allows for frame steps.
    EXPECT_NEAR(popup->panel->GetTransform().LocalScale.x, 0.5f, 0.1f) << "linear shrink over 0.2 s";
    EXPECT_TRUE(popup->Object().ActiveSelf());
    Run(0.15f);
    EXPECT_EQ(popup->panel->GetTransform().LocalScale.x, 0);
    EXPECT_FALSE(popup->Object().ActiveSelf());
    EXPECT_EQ(secondAction, 1);
    EXPECT_EQ(firstAction, 0);

    popup->OnCloseDialog();  // not open any more: it animates again, but nothing is left to run
    Run(0.3f);
    EXPECT_EQ(closing, 1);
    EXPECT_EQ(secondAction, 1);
}

// Closing by type leaves OnClosing unraised, while closing everything raises it. The alert is
// reused, so the subscription from its first showing still counts in the second part and gives
// exactly 1.
TEST_F(GameManagerTest, CloseDialogSkipsClosingAndCloseAllClosesEveryPopup) {
    auto* alert = manager->OnShowDialog<AlertPopup>("Popups/AlertPopup");
    int closing = 0;
    alert->OnClosing.Subscribe([&closing] { ++closing; });
    manager->CloseDialog<AlertPopup>();
    EXPECT_EQ(closing, 0);
    EXPECT_FALSE(manager->IsDialog<Popup>());

    manager->OnShowDialog<AlertPopup>("Popups/AlertPopup");
    manager->OnShowDialog<ConfirmationPopup>("Popups/ConfirmationPopup");
    manager->CloseAllDialog();
    EXPECT_EQ(closing, 1);
    EXPECT_FALSE(manager->IsDialog<Popup>());
    Run(0.3f);
    EXPECT_FALSE(alert->Object().ActiveSelf());
}

// Follows one change in order: fade in, clear the old screen, wait, build B, run the callback,
// fade out. The cover must be opaque while B is built, or the player would see the switch.
TEST_F(GameManagerTest, TheNewSceneLoadsBehindTheCoverWhichThenFadesOut) {
    CountingScreen& old = Screen();
    int loaded = 0;
    manager->OnChangingScene.Subscribe([this] { ++raised; });
    manager->OnLoadScene("B", {}, [this, &loaded] {
        ++loaded;
        EXPECT_EQ(manager->GetScene(), &Screen()) << "the new screen is registered before the callback";
    });
    EXPECT_EQ(old.clears, 0);
    Run(LoadingManager::FadeTime + 0.05f);
    // The old screen can still be read here because B isn't built until the wait is over.
    EXPECT_EQ(old.clears, 1) << "the old screen is cleared once the cover is up";
    EXPECT_FALSE(atBuildOfB.built) << "the new scene waits after the cover";
    Run(GameManager::SceneChangeWait + 0.1f);
    ASSERT_TRUE(atBuildOfB.built);
    EXPECT_FLOAT_EQ(atBuildOfB.coverAlpha, 1);
    EXPECT_TRUE(atBuildOfB.coverShown);
    // The changing event has already been raised once when B is built, so its listeners run while
    // the old scene is still there.
    EXPECT_EQ(atBuildOfB.changingRaised, 1);
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(LoadingManager::Instance()->IsCovering());
    Run(LoadingManager::FadeTime + 0.05f);
    EXPECT_FALSE(LoadingManager::Instance()->IsCovering());
    EXPECT_EQ(Cover().color.a, 0);
    EXPECT_EQ(loaded, 1);
}

// The name is checked before the fade starts. Otherwise the cover would go up with no scene to
// reveal afterwards.
TEST_F(GameManagerTest, AnUnknownSceneIsRefusedWithoutRaisingTheCover) {
    LogCapture log;
    manager->OnLoadScene("Nowhere");
    Run(1);
    EXPECT_TRUE(log.Contains("unknown scene: Nowhere"));
    EXPECT_FALSE(LoadingManager::Instance()->IsCovering());
    EXPECT_EQ(runtime.CurrentScene().Name(), "A");
}

// The manager must also notice popups that die without its help. A stale entry would hand out a
// destroyed popup, so the open list empties and the next request builds a second copy.
TEST_F(GameManagerTest, PopupsAndScreensThatGoAwayAreForgotten) {
    manager->OnShowDialog<Popup>(WinPath);
    runtime.LoadScene("B");  // straight through the runtime, not the manager
    runtime.Step();
    EXPECT_TRUE(manager->OpenPopups().empty());
    EXPECT_NE(manager->OnShowDialog<Popup>(WinPath), nullptr);
    EXPECT_EQ(winBuilds, 2);
}

}  // namespace
}  // namespace chainfall::screens_test
