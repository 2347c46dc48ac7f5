/*
 * Drives sound components through a headless runtime and reads the outcome from the fixture's
 * PlayedSounds record. Components are added to the current scene and set up before the first step,
 * since that step is already enough to start a sound that has no delay.
 */
#include <gtest/gtest.h>

#include <memory>

#include "audio/play_sound.h"
#include "audio/sound_auto_play.h"
#include "audio/sound_base.h"
#include "audio/sound_manager.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/game_object.h"
#include "widgets/goal_test_support.h"

namespace chainfall {
namespace {

using chainfall::testing::PlayedSounds;

class SoundBehavioursTest : public ::testing::Test {
protected:
    platform::Runtime runtime{std::make_unique<platform::HeadlessBackend>(), {}};
    PlayedSounds played;
};

TEST_F(SoundBehavioursTest, AutoPlayWaitsItsDelayOfFrameTime) {
    auto& now = runtime.CurrentScene().CreateObject("Now").AddComponent<SoundAutoPlay>();
    now.soundName = "PopupOpen";
    auto& later = runtime.CurrentScene().CreateObject("Later").AddComponent<SoundAutoPlay>();
    later.soundName = "Win";
    later.delay = 0.5f;

    runtime.Step();
    EXPECT_EQ(played.Count("PopupOpen"), 1);
    // One step plus 0.4 s falls short of the 0.5 s delay, and the further 0.2 s passes it, so
    // neither check sits on the boundary.
    runtime.RunSeconds(0.4f);
    EXPECT_EQ(played.Count("Win"), 0);
    runtime.RunSeconds(0.2f);
    EXPECT_EQ(played.Count("Win"), 1);
}

TEST_F(SoundBehavioursTest, AutoPlayGoneBeforeItsDelayPlaysNothing) {
    auto& object = runtime.CurrentScene().CreateObject("Later");
    auto& later = object.AddComponent<SoundAutoPlay>();
    later.soundName = "Win";
    later.delay = 0.5f;
    runtime.Step();
    // The delay is already running when the object goes, so a wait that outlived its component
    // would show up as a count of 1.
    platform::GameObject::Destroy(object);
    runtime.RunSeconds(1);
    EXPECT_EQ(played.Count("Win"), 0);
}

TEST_F(SoundBehavioursTest, PlaySoundPlaysAndStopsThroughTheManager) {
    auto& sound = runtime.CurrentScene().CreateObject("Button").AddComponent<PlaySound>();
    sound.Play("Button");
    EXPECT_EQ(played.Count("Button"), 1);

    SoundPlayer* rain = SoundManager::Instance()->PlayLoop("Rain", 0);
    sound.Stop("Rain");
    EXPECT_FALSE(rain->IsPlaying());
}

}  // namespace
}  // namespace chainfall
