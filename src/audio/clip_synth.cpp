/*
 * Reads one sound effect from JSON and renders it to mono samples. FromJson checks each field
 * against its range, some of which depend on fields read earlier, so Duration is read before the
 * times it limits. SynthesizeClip then works out pitch and loudness per sample from the time t and
 * feeds one oscillator throughout.
 */
#include "audio/clip_synth.h"

#include <algorithm>
#include <cmath>

#include "audio/synth_fields.h"
#include "platform/assets/json_fields.h"

namespace chainfall {

namespace {

using synth_fields::Ranged;
using synth_fields::RequiredRanged;

constexpr float SampleRate = platform::AudioClip::SampleRate;
constexpr float MaxSeconds = 10;
constexpr float TwoPi = 6.2831853f;

std::vector<float> ReadNotes(const nlohmann::json& entry, const std::string& origin) {
    std::vector<float> notes;
    auto found = entry.find("notes");
    if (found == entry.end()) return notes;
    const nlohmann::json& list = platform::AsArray(*found, origin, "notes");
    for (size_t i = 0; i < list.size(); ++i) {
        std::string where = platform::Indexed("notes", i);
        float semitones = platform::AsFloat(list[i], origin, where);
        if (std::fabs(semitones) > 48)
            platform::ThrowExpected(origin, where, "semitones from -48 to 48", list[i]);
        notes.push_back(semitones);
    }
    return notes;
}

// Fade in over Attack, fade out over the last Decay seconds.
float Envelope(const ClipParams& p, float t) {
    // A zero attack or decay skips its fade and the division by it. Where the two fades overlap,
    // their product applies.
    float in = p.Attack > 0 ? std::min(t / p.Attack, 1.f) : 1.f;
    float out = p.Decay > 0 ? std::clamp((p.Duration - t) / p.Decay, 0.f, 1.f) : 1.f;
    return in * out;
}

float NoteRatio(const ClipParams& p, float t) {
    if (p.Notes.empty()) return 1;
    // Three notes in 0.18 s last 0.06 s each, so t = 0.13 picks index 2; the min below holds the
    // last note once the list runs out.
    float length = p.NoteLength > 0 ? p.NoteLength : p.Duration / float(p.Notes.size());
    size_t index = std::min(size_t(t / length), p.Notes.size() - 1);
    return std::exp2(p.Notes[index] / 12);
}

}  // namespace

ClipParams ClipParams::FromJson(const nlohmann::json& entry, const std::string& origin) {
    synth_fields::CheckKnownFields(entry, origin,
                                   {"name", "kind", "wave", "frequency", "endFrequency", "duration", "attack",
                                    "decay", "volume", "notes", "noteLength", "vibratoDepth", "vibratoRate"});
    ClipParams p;
    p.Wave = WaveformFromJson(platform::Require(entry, "wave", origin), origin, "wave");
    p.StartFrequency = RequiredRanged(entry, "frequency", origin, 20, 20000);
    // Defaults to the start frequency, which means no glide.
    p.EndFrequency = Ranged(entry, "endFrequency", origin, p.StartFrequency, 20, 20000);
    p.Duration = RequiredRanged(entry, "duration", origin, 0.01f, MaxSeconds);
    p.Attack = Ranged(entry, "attack", origin, p.Attack, 0, p.Duration);
    // The default fade is cut to the clip's length, so a 0.05 s clip fades over 0.05 s, not 0.1 s.
    p.Decay = Ranged(entry, "decay", origin, std::min(p.Decay, p.Duration), 0, p.Duration);
    p.Volume = Ranged(entry, "volume", origin, p.Volume, 0, 1);
    p.Notes = ReadNotes(entry, origin);
    p.NoteLength = Ranged(entry, "noteLength", origin, 0, 0, p.Duration);
    p.VibratoDepth = Ranged(entry, "vibratoDepth", origin, 0, 0, 12);
    p.VibratoRate = Ranged(entry, "vibratoRate", origin, 0, 0, 50);
    return p;
}

platform::AudioClip SynthesizeClip(const ClipParams& p, std::string name) {
    platform::AudioClip clip;
    clip.Name = std::move(name);
    clip.Channels = 1;
    size_t frames = size_t(std::lround(std::clamp(p.Duration, 0.f, MaxSeconds) * SampleRate));
    clip.Samples.resize(frames);
    Oscillator oscillator(p.Wave);
    // The glide is measured in octaves, so the pitch moves evenly to the ear: 520 to 780 Hz is
    // about 0.585 octaves and passes 637 Hz halfway, not 650.
    float glide =
        p.StartFrequency > 0 && p.EndFrequency > 0 ? std::log2(p.EndFrequency / p.StartFrequency) : 0;
    for (size_t i = 0; i < frames; ++i) {
        float t = float(i) / SampleRate;
        // A zero duration gives no frames, so this never divides by zero.
        float progress = t / p.Duration;
        // Dividing by 12 turns semitones into octaves, the unit of glide.
        float vibrato = p.VibratoDepth * std::sin(TwoPi * p.VibratoRate * t) / 12;
        float frequency = p.StartFrequency * std::exp2(glide * progress + vibrato) * NoteRatio(p, t);
        clip.Samples[i] = oscillator.Next(frequency, SampleRate) * Envelope(p, t) * p.Volume;
    }
    return clip;
}

}  // namespace chainfall
