// The mix as a listener hears it, rendered offline through the game's own mixer, limiter and
// sound manager, frame by frame in game time.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/audio_test_support.h"
#include "audio/sound_base.h"
#include "audio/sound_configs.h"
#include "audio/sound_manager.h"
#include "platform/audio/limiter.h"
#include "platform/audio/wav_recorder.h"
#include "platform/runtime/runtime.h"
#include "platform/services/log.h"

namespace chainfall {
namespace {

using testing::Levels;
using testing::Measure;
using testing::Recording;

// Stated targets of the mix.
constexpr float MusicRmsDb = -20, MusicRmsToleranceDb = 2;
constexpr float EffectPeakMaxDb = -3;
constexpr double MaxMusicSilenceMs = 10;
const float CeilingDb = platform::Limiter::CeilingDb + 0.0001f;  // float rounding at the ceiling

class OfflineMix : public ::testing::Test {
protected:
    // The recorder comes first because the backend is handed a bare pointer to it, and the
    // SoundManager last because it needs the runtime's persistent scene. From here on, every frame
    // that runs adds to the recording.
    OfflineMix() {
        platform::Log::SetMinimumLevel(platform::LogLevel::Error);
        recorder = platform::WavRecorder::Create(wav.path, error);
        auto backend = std::make_unique<platform::HeadlessBackend>();
        backend->RecordAudioTo(recorder.get());
        runtime = std::make_unique<platform::Runtime>(std::move(backend), platform::RuntimeServices{});
        runtime->PersistentScene().CreateObject("SoundManager").AddComponent<SoundManager>();
    }
    ~OfflineMix() override { platform::Log::SetMinimumLevel(platform::LogLevel::Info); }

    SoundManager& Sound() { return *SoundManager::Instance(); }
    // Game time at 60 frames a second. The recording starts with the first frame, so this is also
    // the current position in the file.
    double Now() const { return double(runtime->FrameCount()) / 60; }
    static double SecondsOf(const std::string& name) {
        return SoundConfigs::Instance()->GetAudioByName(name)->Seconds();
    }
    // Ends the run: the runtime goes first, so nothing can still be feeding the recorder when it
    // completes the file. Sound(), Now() and SecondsOf() depend on the runtime, so whatever a test
    // needs from them must be fetched before this call.
    Recording Finish() {
        runtime.reset();
        Recording recording;
        EXPECT_TRUE(recorder->Finish(error)) << error;
        EXPECT_TRUE(testing::ReadWav(wav.path, recording, error)) << error;
        return recording;
    }

    testing::TempWav wav;
    std::string error;
    // Declared before the runtime so that it is destroyed after it, since the backend inside the
    // runtime holds a pointer to the recorder.
    std::unique_ptr<platform::WavRecorder> recorder;
    std::unique_ptr<platform::Runtime> runtime;
};

TEST_F(OfflineMix, NineGoalTilesCollectedInOneFrameOverTheMusicDoNotClip) {
    Sound().PlayMusic("GameBGM");
    runtime->RunSeconds(1);
    platform::Mixer& mixer = Sound().GetMixer();
    // The music already takes up slots, so the effects are counted as the difference from this.
    const int idle = mixer.BusySlots();
    for (int tile = 0; tile < 9; ++tile) Sound().Play("GoalColect");
    EXPECT_EQ(mixer.BusySlots() - idle, SoundBase::VoicesPerFrame);  // a few voices, not nine
    Sound().Play("TileMatch");
    Sound().Play("TileFalling");
    runtime->RunFrames(1);
    Sound().Play("GoalColect");  // a new frame voices it again
    // The three extra are TileMatch, TileFalling and the new GoalColect. The earlier voices still
    // count, as one frame of 1/60 s is too short for them to end.
    EXPECT_EQ(mixer.BusySlots() - idle, SoundBase::VoicesPerFrame + 3);
    // Lets the voices be rendered into the recording before it is measured; playing a sound alone
    // adds no audio to the file.
    runtime->RunSeconds(1);

    const Levels levels = Measure(Finish().samples, platform::Mixer::SampleRate);
    EXPECT_EQ(levels.clipped, 0);
    EXPECT_LE(levels.peakDb, CeilingDb);
}

// Music in the game's order of play: each piece from its start for `loops` loops, then stopped.
struct Piece {
    std::string name;
    double from = 0, to = 0;  // seconds into the recording
};

TEST_F(OfflineMix, MusicLoopsWithoutASilentStretch) {
    std::vector<Piece> pieces;
    for (const char* music : {"GameBGM", "MenuBGM"}) {
        Sound().PlayMusic(music);
        const double from = Now();
        // Half a second past the clip's length takes the recording through the join between the
        // loop's end and its start, where a gap would show.
        runtime->RunSeconds(float(SecondsOf(music) + 0.5));  // over the seam
        pieces.push_back({music, from, Now()});
        Sound().StopMusic(music);
    }
    const Recording recording = Finish();
    for (const Piece& piece : pieces) {
        const Levels levels = Measure(recording.Between(piece.from, piece.to), recording.sampleRate);
        EXPECT_LT(levels.longestSilenceMs, MaxMusicSilenceMs)
            << piece.name << ": silent " << levels.longestSilenceStart << " s into the music";
    }
}

TEST_F(OfflineMix, MusicAndEffectsSitAtTheirTargetLevels) {
    std::vector<Piece> music, effects;
    for (const char* name : {"GameBGM", "MenuBGM"}) {
        Sound().PlayMusic(name);
        const double from = Now();
        runtime->RunSeconds(float(SecondsOf(name)));
        // The end is computed from the clip's length rather than read from Now(), so the RMS
        // covers one loop and isn't shifted by frame rounding.
        music.push_back({name, from, from + SecondsOf(name)});  // one whole loop
        Sound().StopMusic(name);
    }
    for (const auto& clip : SoundConfigs::Instance()->AllClips()) {
        if (clip->Name.ends_with("BGM")) continue;
        Sound().Play(clip->Name);
        // No frame has run since Play, so this is still the moment the effect starts.
        const double from = Now();
        // The extra 0.05 s lets each effect end before the next starts, so that every piece is
        // measured alone.
        runtime->RunSeconds(float(clip->Seconds() + 0.05));
        effects.push_back({clip->Name, from, Now()});
    }
    // Keeps the effect checks below from passing on an empty or nearly empty list.
    ASSERT_GT(effects.size(), 30u);

    const Recording recording = Finish();
    for (const Piece& piece : music) {
        const Levels levels = Measure(recording.Between(piece.from, piece.to), recording.sampleRate);
        EXPECT_NEAR(levels.rmsDb, MusicRmsDb, MusicRmsToleranceDb) << piece.name;
        // Music is held to the same peak limit as the effects, on top of its RMS range of -22 to
        // -18 dB.
        EXPECT_LE(levels.peakDb, EffectPeakMaxDb) << piece.name;
    }
    for (const Piece& piece : effects) {
        const Levels levels = Measure(recording.Between(piece.from, piece.to), recording.sampleRate);
        EXPECT_LE(levels.peakDb, EffectPeakMaxDb) << piece.name;
        EXPECT_GT(levels.peakDb, -24.f) << piece.name << " is too quiet to hear over the music";
    }
}

}  // namespace
}  // namespace chainfall
