/*
 * Reads a looped tune from JSON and mixes it into one mono buffer. ReadPattern turns note names
 * into frequencies, with an empty optional for a rest. SynthesizeMusic sizes the buffer from the
 * melody alone, then AddPattern adds melody and bass on top of each other, asking HeldSteps how
 * long each note rings and AddNote to render it. Since notes are added and not written over, the
 * buffer must start as zeros.
 */
#include "audio/music_synth.h"

#include <algorithm>
#include <cmath>

#include "audio/synth_fields.h"
#include "platform/assets/json_fields.h"

namespace chainfall {

namespace {

constexpr float SampleRate = platform::AudioClip::SampleRate;
constexpr size_t MaxSteps = 512;
constexpr float MaxLoopSeconds = 120;
constexpr float NoteAttack = 0.01f;
constexpr float NoteRelease = 0.04f;

std::vector<std::optional<float>> ReadPattern(const nlohmann::json& entry, const char* field,
                                              const std::string& origin, bool required) {
    std::vector<std::optional<float>> steps;
    auto found = entry.find(field);
    if (found == entry.end()) {
        // Called for the error it raises, as the field is known to be absent here.
        if (required) platform::Require(entry, field, origin);
        return steps;
    }
    const nlohmann::json& list = platform::AsArray(*found, origin, field);
    if (list.empty() || list.size() > MaxSteps) {
        platform::ThrowExpected(origin, field, "1 to " + std::to_string(MaxSteps) + " steps", list);
    }
    for (size_t i = 0; i < list.size(); ++i) {
        std::string where = platform::Indexed(field, i);
        std::string note = platform::AsString(list[i], origin, where);
        float frequency = 0;
        if (note == "-") {
            steps.emplace_back();
        } else if (NoteFrequency(note, frequency)) {
            steps.emplace_back(frequency);
        } else {
            platform::ThrowExpected(origin, where, "a note such as \"C4\", \"F#3\" or \"Bb5\", or \"-\"",
                                    list[i]);
        }
    }
    return steps;
}

// Adds one plucked note at start that sounds for `seconds` and then fades out quickly; it decays
// at the same rate however long it is held. Wraps past the end of the loop to its beginning.
void AddNote(std::vector<float>& loop, size_t start, float seconds, float stepSeconds, float frequency,
             Waveform wave, float gain) {
    Oscillator oscillator(wave);
    // Capped at one trip round the loop, so a note never overlaps itself.
    const size_t frames = std::min(size_t((seconds + NoteRelease) * SampleRate), loop.size());
    for (size_t i = 0; i < frames; ++i) {
        float t = float(i) / SampleRate;
        // The decay is tied to the step, not to the held time: after one step a note is down to
        // e^-2.5, about 8% of its peak, and a held note just keeps fading from there.
        float envelope = std::min(t / NoteAttack, 1.f) * std::exp(-2.5f * t / stepSeconds);
        // Fades linearly to zero over the release, overlapping the start of the next note so that
        // the change does not click.
        if (t > seconds) envelope *= 1 - (t - seconds) / NoteRelease;
        loop[(start + i) % loop.size()] += oscillator.Next(frequency, SampleRate) * envelope * gain;
    }
}

// Steps a note at `step` sounds for: its own and the rests after it, around the loop's end too,
// so a rest lets the note before it ring on instead of cutting it to silence.
size_t HeldSteps(const std::vector<std::optional<float>>& pattern, size_t step, size_t steps) {
    // For C3, -, G2, - over 8 steps, step 0 holds 2. The index wraps by steps first and then by
    // pattern length: with 3 bass steps under 8, the step after 7 is pattern[0], where the loop
    // restarts, not pattern[2]. The limit of steps ends the search when a lone note has only rests
    // around it.
    size_t held = 1;
    while (held < steps && !pattern[(step + held) % steps % pattern.size()]) ++held;
    return held;
}

void AddPattern(std::vector<float>& loop, const std::vector<std::optional<float>>& pattern, size_t steps,
                float stepSeconds, Waveform wave, float gain) {
    if (pattern.empty()) return;
    for (size_t step = 0; step < steps; ++step) {
        const std::optional<float>& note = pattern[step % pattern.size()];
        if (!note) continue;
        // Computed from the step number and not summed up, so rounding errors do not build up
        // along the loop.
        size_t start = size_t(std::lround(step * stepSeconds * SampleRate));
        float seconds = float(HeldSteps(pattern, step, steps)) * stepSeconds;
        AddNote(loop, start, seconds, stepSeconds, *note, wave, gain);
    }
}

}  // namespace

MusicParams MusicParams::FromJson(const nlohmann::json& entry, const std::string& origin) {
    synth_fields::CheckKnownFields(
        entry, origin,
        {"name", "kind", "tempo", "stepBeats", "melody", "bass", "melodyWave", "bassWave", "volume"});
    MusicParams p;
    p.Tempo = synth_fields::RequiredRanged(entry, "tempo", origin, 30, 300);
    p.StepBeats = synth_fields::Ranged(entry, "stepBeats", origin, p.StepBeats, 0.0625f, 4);
    p.Melody = ReadPattern(entry, "melody", origin, true);
    p.Bass = ReadPattern(entry, "bass", origin, false);
    if (auto wave = entry.find("melodyWave"); wave != entry.end())
        p.MelodyWave = WaveformFromJson(*wave, origin, "melodyWave");
    if (auto wave = entry.find("bassWave"); wave != entry.end())
        p.BassWave = WaveformFromJson(*wave, origin, "bassWave");
    p.Volume = synth_fields::Ranged(entry, "volume", origin, p.Volume, 0, 1);
    // The step cap alone is not enough: 512 steps of 4 beats at tempo 30 would last 4096 s. The
    // bass needs no check because it is cut to the melody's steps.
    if (p.Melody.size() * p.StepSeconds() > MaxLoopSeconds) {
        platform::ThrowFieldError(origin, "melody",
                                  "the loop is longer than " + std::to_string(int(MaxLoopSeconds)) + " s");
    }
    return p;
}

platform::AudioClip SynthesizeMusic(const MusicParams& p, std::string name) {
    platform::AudioClip clip;
    clip.Name = std::move(name);
    clip.Channels = 1;
    size_t steps = p.Melody.size();
    float stepSeconds = p.StepSeconds();
    clip.Samples.assign(size_t(std::lround(steps * stepSeconds * SampleRate)), 0.f);
    // AddNote takes positions modulo the buffer size, which must not be zero.
    if (clip.Samples.empty()) return clip;
    AddPattern(clip.Samples, p.Melody, steps, stepSeconds, p.MelodyWave, 0.6f * p.Volume);
    AddPattern(clip.Samples, p.Bass, steps, stepSeconds, p.BassWave, 0.5f * p.Volume);
    // At full volume the two gains add up to 1.1, and ringing tails add more, so peaks are cut to
    // the sample range.
    for (float& sample : clip.Samples) sample = std::clamp(sample, -1.f, 1.f);
    return clip;
}

}  // namespace chainfall
