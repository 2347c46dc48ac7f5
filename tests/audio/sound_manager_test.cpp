/*
 * Exercises the sound manager on a headless runtime: the sound and music switches kept in the
 * preferences, their listeners, and the pools of players behind effects and music. Results are
 * read in three ways: PlayedSounds records the plays that really happened, the SoundPlayer
 * pointers show playing, looping and muted state, and ErrorLog collects refusals. The manager is
 * fetched through Instance on each use, so it depends on the fixture's runtime being alive.
 */
#include "audio/sound_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/sound_base.h"
#include "platform/prefs/preferences.h"
#include "platform/runtime/runtime.h"
#include "platform/services/log.h"
#include "widgets/goal_test_support.h"

namespace chainfall {
namespace {

using chainfall::testing::PlayedSounds;

// Keeps the error lines logged while it lives.
class ErrorLog {
public:
    // Installing the sink returns the one it replaces, which is kept for the destructor. The
    // lambda holds this object's address, so the object must stay in place for as long as the sink
    // is installed.
    ErrorLog()
        : previous(platform::Log::SetSink([this](platform::LogLevel level, std::string_view line) {
              if (level == platform::LogLevel::Error) lines.emplace_back(line);
          })) {}
    // Puts the earlier sink back. Nested logs must end in reverse order, or a sink pointing at a
    // dead object would be reinstated.
    ~ErrorLog() { platform::Log::SetSink(previous); }
    // A copy would restore the sink a second time, while the installed lambda would still write to
    // the original object.
    ErrorLog(const ErrorLog&) = delete;
    ErrorLog& operator=(const ErrorLog&) = delete;

    // Has to stay declared before previous: members are initialized in declaration order, and the
    // sink installed while initializing previous may append here at once.
    std::vector<std::string> lines;

private:
    platform::Log::Sink previous;
};

class SoundManagerTest : public ::testing::Test {
protected:
    platform::Preferences& Prefs() { return runtime.Prefs(); }
    SoundManager& Sound() { return *SoundManager::Instance(); }
    // A group that has no players yet counts as not playing.
    bool AnyPlaying(SoundBase& group) const {
        for (SoundPlayer* p : group.Players())
            if (p->IsPlaying()) return true;
        return false;
    }

    // Declared before played, so the runtime exists first and is destroyed last.
    platform::Runtime runtime{std::make_unique<platform::HeadlessBackend>(), {}};
    PlayedSounds played;
};

TEST_F(SoundManagerTest, FirstStartTurnsBothSwitchesOn) {
    ASSERT_NE(SoundManager::Instance(), nullptr);
    EXPECT_TRUE(Sound().IsSound());
    EXPECT_TRUE(Sound().IsMusic());
    EXPECT_EQ(Prefs().GetInt("sound_enabled"), 1);
    EXPECT_EQ(Prefs().GetInt("music_enabled"), 1);
}

TEST_F(SoundManagerTest, SwitchesAreReadFromAndStoredInThePreferences) {
    Prefs().SetInt("music_enabled", 0);
    Prefs().SetInt("sound_enabled", 7);  // anything but 1 is off
    EXPECT_FALSE(Sound().IsMusic());
    EXPECT_FALSE(Sound().IsSound());

    Sound().OnChangeSounds(true);
    EXPECT_EQ(Prefs().GetInt("sound_enabled"), 1);
    Sound().OnChangeMusic(false);
    EXPECT_EQ(Prefs().GetInt("music_enabled"), 0);
}

TEST_F(SoundManagerTest, ListenerHearsTheCurrentValueAtOnceThenEveryChange) {
    Sound().OnChangeMusic(false);
    std::vector<bool> heard;
    // Adding the listener calls it straight away with the stored value, here false. After removal
    // the last switch to false is not heard, which leaves {false, true}.
    const auto id = Sound().AddCallbackMusic([&](bool on) { heard.push_back(on); });
    EXPECT_EQ(heard, std::vector<bool>{false});

    Sound().OnChangeMusic(true);
    Sound().RemoveCallbackMusic(id);
    Sound().OnChangeMusic(false);
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));

    std::vector<bool> sounds;
    // The effects switch was not touched in this test, so the first value heard is the first-start
    // default, true.
    Sound().AddCallbackSounds([&](bool on) { sounds.push_back(on); });
    Sound().OnChangeSounds(false);
    EXPECT_EQ(sounds, (std::vector<bool>{true, false}));
}

TEST_F(SoundManagerTest, MusicThatIsOffStartsNothingAndSwitchingOnDoesNotStartIt) {
    Sound().OnChangeMusic(false);
    Sound().PlayMusic("GameBGM");
    // A refused request does not even create a player, and it is not remembered: switching music
    // on again needs a new PlayMusic call.
    EXPECT_TRUE(Sound().Music().Players().empty());
    Sound().OnChangeMusic(true);
    EXPECT_FALSE(AnyPlaying(Sound().Music()));
    EXPECT_EQ(played.Count("GameBGM"), 0);

    Sound().PlayMusic("GameBGM");
    ASSERT_EQ(Sound().Music().Players().size(), 1u);
    SoundPlayer& music = *Sound().Music().Players()[0];
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_TRUE(music.IsLooping());
    EXPECT_FLOAT_EQ(music.Volume(), SoundManager::VOLUME_MUSIC);
    EXPECT_EQ(played.Count("GameBGM"), 1);
}

TEST_F(SoundManagerTest, SwitchingMusicOffMutesWhatRunsWithoutStoppingIt) {
    Sound().PlayMusic("MenuBGM");
    SoundPlayer& music = *Sound().Music().Players().at(0);
    Sound().OnChangeMusic(false);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_TRUE(music.IsMuted());
    Sound().OnChangeMusic(true);
    EXPECT_FALSE(music.IsMuted());
}

TEST_F(SoundManagerTest, SoundOffPlaysNothingButStopStillStops) {
    SoundPlayer* rain = Sound().PlayLoop("Rain", 0);
    ASSERT_NE(rain, nullptr);
    EXPECT_TRUE(rain->IsLooping());

    Sound().OnChangeSounds(false);
    EXPECT_TRUE(rain->IsMuted());
    // Drops the record of Rain starting, so that anything left in it was played while sound was
    // off.
    played.Clear();
    Sound().Play("TileMatch");
    Sound().PlayButtonClick();
    // Unlike Play, PlayLoop returns the player, and null when sound is off, so a caller has to
    // check before using it.
    EXPECT_EQ(Sound().PlayLoop("Booster", 0), nullptr);
    EXPECT_TRUE(played.played.empty());

    Sound().StopSound("Rain");
    EXPECT_FALSE(rain->IsPlaying());
}

TEST_F(SoundManagerTest, EveryPlayThatPlaysIsReported) {
    Sound().PlayButtonClick();
    Sound().Play("Win", 0.5f);
    Sound().Play("NoSuchSound");
    EXPECT_EQ(played.played, (std::vector<std::string>{"Button", "Win"}));
}

TEST_F(SoundManagerTest, MissingClipEmptyKeyAndFullPoolAreLogged) {
    ErrorLog errors;
    Sound().Play("NoSuchSound");
    Sound().Effects().Play("");
    // Loops do not end by themselves, so the players stay taken and the limit is reached: calls
    // one to six succeed and the seventh adds the single FULL POOL line.
    for (int i = 0; i < 7; ++i) Sound().PlayLoop("Rain", 0);

    EXPECT_EQ(errors.lines,
              (std::vector<std::string>{"CLIP NULL: NoSuchSound", "KEY NULL: ", "FULL POOL: Rain"}));
    EXPECT_EQ(Sound().Effects().PlayersOf("Rain").size(), 6u);  // six at once, the seventh refused
}

TEST_F(SoundManagerTest, OneShotsEndOnTimeWithoutASpeaker) {
    platform::Mixer& mixer = Sound().GetMixer();
    Sound().Play("Button");
    EXPECT_EQ(mixer.BusySlots(), 1);
    runtime.RunSeconds(0.3f);
    EXPECT_EQ(mixer.BusySlots(), 0);
}

TEST_F(SoundManagerTest, StoppedMusicPlayerIsReusedForTheNextScreen) {
    // Even rounds play MenuBGM and odd rounds GameBGM. Each is stopped before the next starts, so
    // one player serves all 40 rounds under both names.
    for (int scene = 0; scene < 40; ++scene) {
        Sound().PlayMusic(scene % 2 ? "GameBGM" : "MenuBGM");
        Sound().StopMusic(scene % 2 ? "GameBGM" : "MenuBGM");
    }
    EXPECT_EQ(Sound().Music().Players().size(), 1u);
}

TEST_F(SoundManagerTest, StoppingAKeyLeavesAReusedPlayerAlone) {
    SoundPlayer* rain = Sound().PlayLoop("Rain", 0);
    Sound().StopSound("Rain");
    SoundPlayer* booster = Sound().PlayLoop("Booster", 0);
    ASSERT_EQ(booster, rain);  // the idle player was reused
    // The player last ran Rain but now belongs to Booster. Stopping by a stale key would silence
    // the wrong sound.
    Sound().StopSound("Rain");
    EXPECT_TRUE(booster->IsPlaying());
}

}  // namespace
}  // namespace chainfall
