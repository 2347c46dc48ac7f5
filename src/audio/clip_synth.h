#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "audio/waveform.h"
#include "platform/audio/audio_clip.h"

namespace chainfall {

// One synthesized sound effect. In JSON (every field but "wave", "frequency" and "duration"
// optional):
//   {"wave": "square", "frequency": 520, "endFrequency": 780, "duration": 0.18,
//    "attack": 0.005, "decay": 0.12, "volume": 0.5,
//    "notes": [0, 4, 7], "noteLength": 0.05, "vibratoDepth": 0.3, "vibratoRate": 6}
// The pitch glides from frequency to endFrequency; "notes" (semitones above that pitch) are
// played in turn, each noteLength seconds (default: the duration shared evenly), the last one
// held; vibrato wobbles the pitch by vibratoDepth semitones vibratoRate times a second.
struct ClipParams {
    Waveform Wave = Waveform::Sine;
    float StartFrequency = 440;
    float EndFrequency = 440;
    float Duration = 0.2f;     // seconds
    float Attack = 0.005f;     // seconds of fade-in
    float Decay = 0.1f;        // seconds of fade-out at the end
    float Volume = 0.5f;       // 0..1
    std::vector<float> Notes;  // semitone offsets
    float NoteLength = 0;      // seconds per note; 0 shares the duration
    float VibratoDepth = 0;    // semitones
    float VibratoRate = 0;     // Hz

    // origin names the entry in messages, e.g. "Sounds/SoundConfigs.json: sounds[3]".
    // Throws AssetError for a missing, mistyped, out-of-range or unknown field.
    static ClipParams FromJson(const nlohmann::json& entry, const std::string& origin);
};

platform::AudioClip SynthesizeClip(const ClipParams& params, std::string name);

}  // namespace chainfall
