/*
 * Opens the pause popup over a running level session and follows its buttons: restart and quit go
 * through a confirmation popup, continue goes through an interstitial, and the two switches change
 * the sound manager and the stored preferences. The effects are read from the screen's recorded
 * calls, the session's input lock and the switch sprites. Open has to start the session before it
 * shows the popup, since the lock is checked on that session as soon as the popup is up.
 */
#include "popups/pause_popup.h"

#include <gtest/gtest.h>

#include <vector>

#include "audio/sound_manager.h"
#include "board/level_session.h"
#include "platform/ui/graphics.h"
#include "popups/confirmation_popup.h"
#include "popups/level_popups_test_support.h"
#include "widgets/sprite_swapper.h"

namespace chainfall::screens_test {
namespace {

class PausePopupTest : public LevelPopupsTest {
protected:
    PausePopup& Open() {
        LoadScene();
        session = &LevelSession::Start(runtime.GetWorld(), LevelData{});
        return Show<PausePopup>(PausePopup::Path);
    }

    // Null until Open runs; each Open points it at the session it has just started.
    LevelSession* session = nullptr;
};

TEST_F(PausePopupTest, RestartAndQuitAskFirstWithTheirTextsAndActOnceOnYes) {
    struct Case {
        const char* button;
        const char* title;
        const char* text;
        std::vector<std::string> calls;
    };
    // The calls are compared in order, so quitting must take the penalty before it leaves the
    // game.
    const std::vector<Case> cases = {
        {"OnRestartButtonPressed",
         "Restart game",
         "Do you really want to restart the game? (You will lose a life)",
         {"RestartGame"}},
        {"OnQuitButtonPressed",
         "Quit game",
         "Do you really want to quit the game? (You will lose a life)",
         {"PenalizePlayer", "ExitGame"}},
    };
    for (const Case& c : cases) {
        PausePopup& popup = Open();
        Press(popup, c.button);
        Run(0.3f);
        auto* confirmation = GameManager::Instance()->GetDialog<ConfirmationPopup>();
        ASSERT_NE(confirmation, nullptr) << c.button;
        EXPECT_EQ(confirmation->primaryText->Value, c.title);
        EXPECT_EQ(confirmation->secondaryText->Value, c.text);
        EXPECT_TRUE(screen->calls.empty()) << c.button;
        // Accepted twice with no time run in between, so the second call arrives before the
        // confirmation can finish closing; the exact list below allows one set of calls.
        confirmation->OnAcceptButtonPressed();
        confirmation->OnAcceptButtonPressed();
        EXPECT_EQ(screen->calls, c.calls) << c.button;
        // Lets the closing popups finish before the next case loads the scene again.
        Run(2);
    }
}

TEST_F(PausePopupTest, TheBoardIsLockedWhileOpenAndContinueOpensItAfterAnInterstitial) {
    PausePopup& popup = Open();
    EXPECT_TRUE(session->Turn.InputLocked);
    // Keeps the interstitial pending, which makes it visible that the lock is released by the ad's
    // result and not by the press.
    ads.HoldResults = true;
    Press(popup, "OnContinueButtonPressed");
    Press(popup, "OnContinueButtonPressed");
    EXPECT_TRUE(session->Turn.InputLocked);
    ads.ReleaseResults();
    EXPECT_FALSE(session->Turn.InputLocked);
    EXPECT_EQ(ads.InterstitialsShown, 1);
    Run(0.3f);
    EXPECT_FALSE(IsOpen<PausePopup>());
}

TEST_F(PausePopupTest, TheSwitchesFlipMusicAndSoundAndShowTheirState) {
    PausePopup& popup = Open();
    SoundManager& sound = *SoundManager::Instance();
    // The presses below flip the state, so their expected values hold only if both settings start
    // switched on.
    ASSERT_TRUE(sound.IsMusic());
    ASSERT_TRUE(sound.IsSound());
    EXPECT_EQ(popup.musicSwitch->image->sprite, popup.musicSwitch->enabledSprite);
    Press(popup, "OnMusicButtonPressed");
    EXPECT_FALSE(sound.IsMusic());
    EXPECT_EQ(Prefs().GetInt(PrefKeys::MusicEnabled), 0);
    EXPECT_EQ(popup.musicSwitch->image->sprite, popup.musicSwitch->disabledSprite);
    Press(popup, "OnSoundButtonPressed");
    EXPECT_FALSE(sound.IsSound());
    EXPECT_EQ(Prefs().GetInt(PrefKeys::SoundEnabled), 0);
    // Sound is switched back to prove the button works both ways; music is left off for the
    // reopening check below.
    Press(popup, "OnSoundButtonPressed");
    EXPECT_TRUE(sound.IsSound());

    // Switched elsewhere while hidden, the popup shows the new state when shown again.
    popup.OnCloseDialog();
    Run(0.3f);
    sound.OnChangeMusic(true);
    // The check below still uses the first reference, so it relies on the second showing reusing
    // the same popup object.
    Show<PausePopup>(PausePopup::Path);
    EXPECT_EQ(popup.musicSwitch->image->sprite, popup.musicSwitch->enabledSprite);
}

}  // namespace
}  // namespace chainfall::screens_test
