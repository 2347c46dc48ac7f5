// `chainfall sim --audio-out`: what the mixer played, in game time, as a WAV file.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "audio/audio_test_support.h"
#include "platform/audio/limiter.h"
#include "platform/runtime/runtime.h"
#include "platform/services/log.h"
#include "scenarios/scenario.h"
#include "tools/sim_runner.h"

namespace chainfall {
namespace {

using testing::Levels;
using testing::Measure;
using testing::Recording;

constexpr long FramesPerGameFrame = 44100 / 60;

class AudioOut : public ::testing::Test {
protected:
    AudioOut() { platform::Log::SetMinimumLevel(platform::LogLevel::Error); }
    ~AudioOut() override { platform::Log::SetMinimumLevel(platform::LogLevel::Info); }

    // Runs the script; the recording is read back once the runner has finished it.
    Recording Run(SimOptions options, const std::string& script) {
        options.assetsRoot = CHAINFALL_SOURCE_ASSETS;
        options.audioOut = wav.path;
        runner = std::make_unique<SimRunner>(options);
        std::istringstream in(script);
        std::ostringstream out, err;
        status = runner->Run(in, out, err);
        errors = err.str();
        Recording recording;
        std::string error;
        EXPECT_TRUE(testing::ReadWav(wav.path, recording, error)) << error;
        return recording;
    }
    static SimOptions Level(const char* level) {
        SimOptions options;
        options.level = level;
        return options;
    }

    testing::TempWav wav;
    std::unique_ptr<SimRunner> runner;
    int status = -1;
    std::string errors;
};

TEST_F(AudioOut, TheFileHoldsTheWholeRunInGameTimeAsStereoFloatAtTheMixersRate) {
    const Recording recording = Run(Level("1"), "wait 2\n");
    ASSERT_EQ(status, SimOk) << errors;
    EXPECT_EQ(recording.formatTag, 3);
    EXPECT_EQ(recording.channels, 2);
    EXPECT_EQ(recording.sampleRate, 44100);
    EXPECT_EQ(recording.Frames(), runner->Runtime().FrameCount() * FramesPerGameFrame);
    EXPECT_GT(recording.Seconds(), 2);
}

TEST_F(AudioOut, ARelaunchGoesOnRecordingIntoTheSameFile) {
    const Recording recording = Run(Level("1"), "wait 1\nrelaunch 60\nwait 1\n");
    ASSERT_EQ(status, SimOk) << errors;
    // The closed minute is wall-clock time, not game time: only the two launches are in it.
    const long afterRelaunch = runner->Runtime().FrameCount() * FramesPerGameFrame;
    EXPECT_GE(recording.Frames(), afterRelaunch + 44100);
    EXPECT_LT(recording.Frames(), afterRelaunch + 44100 * 30);
}

TEST_F(AudioOut, AWonLevelOnePlaysUnclippedWithTheMusicNeverDroppingOut) {
    const Recording recording = Run(Level("1"), std::string(test::WinsLevel1) + "wait 3\n");
    ASSERT_EQ(status, SimOk) << errors;
    const Levels whole = Measure(recording.samples, recording.sampleRate);
    EXPECT_EQ(whole.clipped, 0);
    EXPECT_LE(whole.peakDb, platform::Limiter::CeilingDb + 0.0001f);
    // The music starts with the level, a moment after the cover lifts.
    const Levels level = Measure(recording.Between(1, recording.Seconds()), recording.sampleRate);
    EXPECT_LT(level.longestSilenceMs, 10) << "silent " << 1 + level.longestSilenceStart << " s into the run";
}

TEST_F(AudioOut, MusicAndEffectsFollowTheSavedSwitches) {
    // Both switched off in the pause popup; the launch after that reads them back from the store.
    const Recording recording =
        Run(Level("1"), "button settings\nwait 0.5\nbutton music\nbutton sound\nrelaunch\nwait 2\n");
    ASSERT_EQ(status, SimOk) << errors;
    EXPECT_GT(Measure(recording.Between(0.8, 1.5), recording.sampleRate).peakDb, -30);  // the level's music
    const std::vector<float> home = recording.Between(recording.Seconds() - 2, recording.Seconds());
    EXPECT_EQ(Measure(home, recording.sampleRate).peakDb, -200.f);  // not a sample off zero
}

TEST_F(AudioOut, AFileThatCannotBeWrittenStopsTheRunBeforeItStarts) {
    SimOptions options = Level("1");
    options.assetsRoot = CHAINFALL_SOURCE_ASSETS;
    options.audioOut = std::filesystem::temp_directory_path() / "chainfall-no-such-folder" / "run.wav";
    SimRunner failing(options);
    std::istringstream in("wait 1\n");
    std::ostringstream out, err;
    EXPECT_EQ(failing.Run(in, out, err), SimBadInput);
    EXPECT_NE(err.str().find("--audio-out: cannot write " + options.audioOut->string()), std::string::npos)
        << err.str();
    EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace chainfall
