/*
 * Drives the alert and confirmation popups through their buttons and checks which callbacks run
 * and whether the popup stays open. The fixture loads one plain screen and registers the game's
 * own templates. Show opens a popup and waits for its animation, then Press finds a button by
 * object name and clicks it. Hiding is animated too, so the tests run time on before they look at
 * the object's active state.
 */
#include <gtest/gtest.h>

#include "platform/ui/graphics.h"
#include "popups/alert_popup.h"
#include "popups/confirmation_popup.h"
#include "popups/game_manager.h"
#include "popups/popup_registry.h"
#include "screens/base_screen.h"
#include "screens/screen_layout.h"
#include "screens/screens_test_support.h"

namespace chainfall::screens_test {
namespace {

class GenericPopupsTest : public RuntimeTest {
protected:
    GenericPopupsTest() {
        AddManagers();
        PopupRegistry::RegisterAll(runtime.Prefabs());
        runtime.RegisterScene("A", [](platform::Scene& scene) { ScreenLayout::Create<BaseScreen>(scene); });
        runtime.LoadScene("A");
        runtime.Step();
    }

    template <class T>
    T& Show(const char* path) {
        T* popup = GameManager::Instance()->OnShowDialog<T>(path);
        EXPECT_NE(popup, nullptr);
        // Outlasts the show animation, so the presses that follow meet a popup at rest.
        Run(0.3f);
        return *popup;
    }
    // Presses a button of the popup by its object's name, as a touch would.
    static void Press(Popup& popup, const std::string& name) {
        platform::GameObject* button = popup.panel->FindChild(name);
        // A missing name ends the press before the null button is used, and the message says which
        // one it was.
        ASSERT_NE(button, nullptr) << name;
        button->GetComponent<platform::Button>()->Click();
    }
};

// The two ways out differ: the OK button closes without calling OnClose, and the close button
// calls it. Each also has its own sound.
TEST_F(GenericPopupsTest, AnAlertClosesOnOkWithoutItsCloseActionAndRunsItOnTheCloseButton) {
    TraceRecorder trace;
    auto& alert = Show<AlertPopup>("Popups/AlertPopup");
    alert.SetText("This level does not exist.");
    EXPECT_EQ(alert.textLabel->Value, "This level does not exist.");
    int onClose = 0;
    alert.OnClose = [&onClose] { ++onClose; };
    Press(alert, "OnOkButtonPressed");
    Run(0.3f);
    EXPECT_FALSE(alert.Object().ActiveSelf());
    EXPECT_EQ(onClose, 0);
    EXPECT_TRUE(trace.Played("Button"));

    // The scene keeps the alert, so the earlier reference and its OnClose handler are still good
    // for this second showing. The count goes from 0 to 1.
    Show<AlertPopup>("Popups/AlertPopup");
    Press(alert, "OnCloseButtonPressed");
    Run(0.3f);
    EXPECT_FALSE(alert.Object().ActiveSelf());
    EXPECT_EQ(onClose, 1);
    EXPECT_TRUE(trace.Played("PopupCloseButton"));
}

// Accepting runs the action but doesn't close, so an action that wants the popup gone has to close
// it. Closing later must not run the action again.
TEST_F(GenericPopupsTest, AcceptingAConfirmationRunsItsActionAndLeavesItOpen) {
    auto& confirm = Show<ConfirmationPopup>("Popups/ConfirmationPopup");
    int accepted = 0;
    confirm.SetInfo("No possible", "Restart?", [&accepted] { ++accepted; });
    EXPECT_EQ(confirm.primaryText->Value, "No possible");
    EXPECT_EQ(confirm.secondaryText->Value, "Restart?");
    Press(confirm, "OnAcceptButtonPressed");
    Run(0.3f);
    EXPECT_EQ(accepted, 1);
    EXPECT_TRUE(GameManager::Instance()->IsDialog<ConfirmationPopup>());

    Press(confirm, "ClickCloseDialog");
    Run(0.3f);
    EXPECT_FALSE(GameManager::Instance()->IsDialog<ConfirmationPopup>());
    EXPECT_FALSE(confirm.Object().ActiveSelf());
    EXPECT_EQ(accepted, 1);
}

// The exception is caught on the way out of the click and its text is logged. If it escaped, it
// would come out of Press and end the test; instead the popup stays open.
TEST_F(GenericPopupsTest, AFailingActionIsContained) {
    LogCapture log;
    auto& confirm = Show<ConfirmationPopup>("Popups/ConfirmationPopup");
    confirm.SetInfo("a", "b", [] { throw std::runtime_error("boom"); });
    Press(confirm, "OnAcceptButtonPressed");
    EXPECT_TRUE(log.Contains("boom"));
    EXPECT_TRUE(GameManager::Instance()->IsDialog<ConfirmationPopup>());
}

}  // namespace
}  // namespace chainfall::screens_test
