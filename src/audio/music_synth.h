#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "audio/waveform.h"
#include "platform/audio/audio_clip.h"

namespace chainfall {

// A music loop from a short pattern of notes. In JSON:
//   {"kind": "music", "tempo": 112, "stepBeats": 0.5,
//    "melody": ["C5", "E5", "G5", "-", "A4", "C5", "E5", "-"],
//    "bass": ["C3", "-", "G2", "-"], "melodyWave": "triangle", "bassWave": "sine", "volume": 0.5}
// Every step lasts stepBeats beats; "-" is a rest, over which the note before it rings on,
// fading, as a plucked string does. The bass pattern repeats under the melody. The loop is
// exactly as long as the melody, and note tails wrap to its start, so it repeats without a seam.
struct MusicParams {
    float Tempo = 120;  // beats per minute
    float StepBeats = 0.5f;
    std::vector<std::optional<float>> Melody;  // Hz per step, nullopt for a rest
    std::vector<std::optional<float>> Bass;
    Waveform MelodyWave = Waveform::Triangle;
    Waveform BassWave = Waveform::Sine;
    float Volume = 0.5f;

    float StepSeconds() const { return StepBeats * 60 / Tempo; }
    // Throws AssetError naming origin and the field, as ClipParams::FromJson does.
    static MusicParams FromJson(const nlohmann::json& entry, const std::string& origin);
};

platform::AudioClip SynthesizeMusic(const MusicParams& params, std::string name);

}  // namespace chainfall
