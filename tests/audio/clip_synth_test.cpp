/*
 * Checks that sound entries written as JSON are read strictly and turn into the right samples.
 * Entries go through ClipParams::FromJson or MusicParams::FromJson, and the clips made from such
 * parameters are judged by their samples alone: length at 44100 a second, pitch by counting zero
 * crossings, loudness by the largest sample. SynthesizeSound is tested last, as the step that
 * picks between the two kinds. The tests share no state, only the two measuring helpers and the
 * origin text that error messages must repeat.
 */
#include "audio/clip_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "audio/music_synth.h"
#include "audio/sound_synth.h"
#include "platform/assets/asset_error.h"

namespace chainfall {
namespace {

using nlohmann::json;

constexpr const char* Origin = "Sounds/SoundConfigs.json: sounds[2]";

// Upward zero crossings per second over [from, to) seconds: the pitch of a clean tone.
float Pitch(const platform::AudioClip& clip, float from, float to) {
    // Only the end is held to the clip's length; a window that starts past the end counts nothing
    // and gives 0.
    size_t begin = size_t(from * 44100), end = std::min(clip.Samples.size(), size_t(to * 44100));
    int crossings = 0;
    for (size_t i = begin + 1; i < end; ++i) crossings += clip.Samples[i - 1] < 0 && clip.Samples[i] >= 0;
    // One crossing more or less shifts the result by 1 / (to - from): 3.3 Hz over 0.3 s, but 10 Hz
    // over 0.1 s. The tolerances in the tests have to leave room for that.
    return crossings / (to - from);
}

float Peak(const platform::AudioClip& clip) {
    float peak = 0;
    for (float s : clip.Samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

TEST(ClipParams, ReadsEveryFieldAndDefaultsTheRest) {
    ClipParams full = ClipParams::FromJson(json::parse(R"({"name": "Win", "wave": "square", "frequency": 520,
        "endFrequency": 780, "duration": 0.3, "attack": 0.01, "decay": 0.05, "volume": 0.8, "notes": [0, 4, 7],
        "noteLength": 0.1, "vibratoDepth": 0.5, "vibratoRate": 6})"),
                                           Origin);
    EXPECT_EQ(full.Wave, Waveform::Square);
    EXPECT_FLOAT_EQ(full.StartFrequency, 520);
    EXPECT_FLOAT_EQ(full.EndFrequency, 780);
    EXPECT_FLOAT_EQ(full.Duration, 0.3f);
    EXPECT_FLOAT_EQ(full.Attack, 0.01f);
    EXPECT_FLOAT_EQ(full.Decay, 0.05f);
    EXPECT_FLOAT_EQ(full.Volume, 0.8f);
    EXPECT_EQ(full.Notes, (std::vector<float>{0, 4, 7}));
    EXPECT_FLOAT_EQ(full.NoteLength, 0.1f);
    EXPECT_FLOAT_EQ(full.VibratoDepth, 0.5f);
    EXPECT_FLOAT_EQ(full.VibratoRate, 6);

    ClipParams least =
        ClipParams::FromJson(json::parse(R"({"wave": "sine", "frequency": 300, "duration": 0.05})"), Origin);
    // Without an end frequency the tone stays at its start frequency.
    EXPECT_FLOAT_EQ(least.EndFrequency, 300);
    EXPECT_FLOAT_EQ(least.Decay, 0.05f);  // never longer than the sound
    EXPECT_TRUE(least.Notes.empty());
}

TEST(ClipParams, ProblemsNameTheEntryAndTheField) {
    struct Case {
        const char* Entry;
        const char* Field;
    };
    // Each entry has one fault, and Field is the text the message must contain. A bad list element
    // is named with its index, and a misspelled key is an error in itself, so a typo can't
    // silently leave a default in place.
    const Case cases[] = {
        {R"({"frequency": 300, "duration": 0.1})", "wave"},
        {R"({"wave": "saw", "frequency": 300, "duration": 0.1})", "wave"},
        {R"({"wave": "sine", "frequency": 5, "duration": 0.1})", "frequency"},
        {R"({"wave": "sine", "frequency": "high", "duration": 0.1})", "frequency"},
        {R"({"wave": "sine", "frequency": 300, "duration": 0})", "duration"},
        {R"({"wave": "sine", "frequency": 300, "duration": 0.1, "volume": 2})", "volume"},
        {R"({"wave": "sine", "frequency": 300, "duration": 0.1, "notes": [0, "up"]})", "notes[1]"},
        {R"({"wave": "sine", "frequency": 300, "duration": 0.1, "frequncy": 2})", "frequncy"},
    };
    for (const Case& c : cases) {
        try {
            ClipParams::FromJson(json::parse(c.Entry), Origin);
            // Reached only when nothing was thrown; without it an accepted entry would pass the
            // test unnoticed.
            ADD_FAILURE() << "accepted " << c.Entry;
        } catch (const platform::AssetError& e) {
            std::string message = e.what();
            EXPECT_NE(message.find(Origin), std::string::npos) << message;
            EXPECT_NE(message.find(c.Field), std::string::npos) << message;
        }
    }
}

TEST(SynthesizeClip, ToneHasItsLengthPitchAndVolume) {
    ClipParams p;
    p.StartFrequency = p.EndFrequency = 440;
    p.Duration = 0.5f;
    p.Volume = 0.4f;
    platform::AudioClip clip = SynthesizeClip(p, "Button");
    EXPECT_EQ(clip.Name, "Button");
    EXPECT_EQ(clip.Channels, 1);
    EXPECT_EQ(clip.Samples.size(), 22050u);
    // The window keeps clear of both ends of the clip. 440 Hz over 0.3 s is 132 crossings, and the
    // tolerance of 10 Hz allows for about three miscounted.
    EXPECT_NEAR(Pitch(clip, 0.05f, 0.35f), 440, 10);
    EXPECT_NEAR(Peak(clip), 0.4f, 0.01f);
    EXPECT_LT(std::fabs(clip.Samples.front()), 0.01f);  // fades in and out: no clicks
    EXPECT_LT(std::fabs(clip.Samples.back()), 0.01f);
}

TEST(SynthesizeClip, GlideAndNotesChangeThePitch) {
    ClipParams glide;
    glide.StartFrequency = 300;
    glide.EndFrequency = 1200;
    glide.Duration = 1;
    platform::AudioClip rising = SynthesizeClip(glide, "rise");
    // The glide is even in pitch, not in hertz: 300 to 1200 is two octaves in one second, so the
    // frequency at t is 300 * 2^(2t), taken at the middle of each window. That is about 322 Hz at
    // 0.05 s and 975 Hz at 0.85 s; a glide linear in hertz would reach 1065 by then and fail the
    // second check.
    EXPECT_NEAR(Pitch(rising, 0.0f, 0.1f), 300 * std::exp2(0.05f * 2), 25);
    EXPECT_NEAR(Pitch(rising, 0.8f, 0.9f), 300 * std::exp2(0.85f * 2), 40);

    ClipParams arpeggio;
    arpeggio.StartFrequency = arpeggio.EndFrequency = 400;
    arpeggio.Duration = 0.6f;
    // Notes are semitones above the base frequency, so 12 doubles 400 Hz to 800. The two windows
    // lie on either side of 0.3 s, the middle of the clip, and stay clear of the change.
    arpeggio.Notes = {0, 12};
    platform::AudioClip octave = SynthesizeClip(arpeggio, "arp");
    EXPECT_NEAR(Pitch(octave, 0.05f, 0.25f), 400, 15);
    EXPECT_NEAR(Pitch(octave, 0.35f, 0.5f), 800, 20);
}

TEST(SynthesizeClip, NoiseIsTheSameEveryTime) {
    ClipParams p;
    p.Wave = Waveform::Noise;
    p.StartFrequency = p.EndFrequency = 4000;
    p.Duration = 0.1f;
    platform::AudioClip first = SynthesizeClip(p, "Stone"), second = SynthesizeClip(p, "Stone");
    // The samples must match exactly, so the noise can't depend on a seed that differs between
    // calls. The peak check below keeps two silent clips from passing.
    EXPECT_EQ(first.Samples, second.Samples);
    EXPECT_GT(Peak(first), 0.2f);
}

TEST(NoteFrequency, ReadsNoteNames) {
    struct Case {
        const char* Name;
        float Hz;
    };
    // Expected values are equal temperament around A4 = 440, a factor of 2^(1/12) per semitone:
    // A#4 is 440 * 1.05946 = 466.16.
    for (Case c : {Case{"A4", 440}, Case{"C4", 261.63f}, Case{"A#4", 466.16f}, Case{"Bb3", 233.08f},
                   Case{"C8", 4186.01f}}) {
        float hz = 0;
        ASSERT_TRUE(NoteFrequency(c.Name, hz)) << c.Name;
        EXPECT_NEAR(hz, c.Hz, 0.05f) << c.Name;
    }
    float ignored = 0;
    // In order: empty, a letter past G, no octave, a sharp without an octave, a two-digit octave,
    // a lower-case letter and a trailing character.
    for (const char* bad : {"", "H2", "C", "C#", "C10", "c4", "C4x"})
        EXPECT_FALSE(NoteFrequency(bad, ignored)) << bad;
}

TEST(SynthesizeMusic, LoopLastsThePatternAndItsLastNoteRingsOverTheRestsAroundTheSeam) {
    MusicParams p = MusicParams::FromJson(json::parse(R"({"kind": "music", "tempo": 120, "stepBeats": 0.5,
        "melody": ["-", "-", "-", "C5"], "bass": ["-"]})"),
                                          Origin);
    // 60 / 120 is half a second a beat, and half a beat a step makes 0.25 s.
    EXPECT_FLOAT_EQ(p.StepSeconds(), 0.25f);
    platform::AudioClip loop = SynthesizeMusic(p, "MenuBGM");
    EXPECT_EQ(loop.Samples.size(), 44100u);  // 4 steps of a quarter second
    // The only note starts on the fourth step, at sample 33075. All three windows below end before
    // that, so whatever they hold is the tail carried over the seam from the end of the loop.
    const auto peak = [&](size_t from, size_t to) {
        float most = 0;
        for (size_t i = from; i < to; ++i) most = std::max(most, std::fabs(loop.Samples[i]));
        return most;
    };
    // The note starts on the last step and wraps into the start, fading as it goes.
    const float start = peak(0, 1000), middle = peak(11025, 12025), late = peak(30000, 31000);
    EXPECT_GT(start, 0.001f);
    // The tail must still sound a step after the seam, which fails if a note is cut off at the
    // loop's end or at the next rest.
    EXPECT_GT(middle, 0.f);
    EXPECT_LT(middle, start);
    EXPECT_LT(late, middle);
}

TEST(SynthesizeMusic, TheNextNoteEndsTheRinging) {
    const auto loop = [](const char* melody) {
        return SynthesizeMusic(
            MusicParams::FromJson(json::parse(std::string(R"({"tempo": 120, "melody": )") + melody + "}"),
                                  Origin),
            "GameBGM");
    };
    // Once the first note's short release is over, the second step holds the second note alone.
    const platform::AudioClip both = loop(R"(["C4", "G4"])"), second = loop(R"(["-", "G4"])");
    ASSERT_EQ(both.Samples.size(), 22050u);
    // The 1800 samples, about 41 ms, leave room for the first note's release after the second step
    // begins at 11025. Every 97th sample is compared, which spreads the check over the rest of the
    // step.
    for (size_t i = 11025 + 1800; i < 22050; i += 97)
        ASSERT_FLOAT_EQ(both.Samples[i], second.Samples[i]) << i;
}

TEST(SynthesizeMusic, RejectsBadPatterns) {
    // The last entry asks for eight seconds a step, four beats of two seconds, and so for a loop
    // of about two minutes. Only the throw is checked, not which rule caused it.
    for (
        const char* entry :
        {R"({"tempo": 120})", R"({"tempo": 120, "melody": []})", R"({"tempo": 120, "melody": ["C4", "Q9"]})",
         R"({"tempo": 1, "melody": ["C4"]})",
         R"({"tempo": 30, "stepBeats": 4, "melody": ["C4", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-"]})"}) {
        EXPECT_THROW(MusicParams::FromJson(json::parse(entry), Origin), platform::AssetError) << entry;
    }
}

TEST(SynthesizeSound, ChoosesByKind) {
    json music = json::parse(R"({"kind": "music", "tempo": 100, "melody": ["E4", "G4"]})");
    json sound = json::parse(R"({"wave": "triangle", "frequency": 600, "duration": 0.2})");
    // No stepBeats is given, so a step is half a beat: 0.3 s at tempo 100, and two steps make
    // 26460 samples. The sound entry has no kind at all and is read as a plain clip.
    EXPECT_EQ(SynthesizeSound(music, "GameBGM", Origin).Samples.size(), size_t(std::lround(2 * 0.3 * 44100)));
    EXPECT_EQ(SynthesizeSound(sound, "Button", Origin).Samples.size(), 8820u);
    EXPECT_THROW(SynthesizeSound(json::parse(R"({"kind": "video"})"), "x", Origin), platform::AssetError);
}

}  // namespace
}  // namespace chainfall
