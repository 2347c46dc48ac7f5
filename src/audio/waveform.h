#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace chainfall {

enum class Waveform { Sine, Square, Triangle, Noise };

// Reads "sine", "square", "triangle" or "noise"; throws AssetError naming origin and field.
Waveform WaveformFromJson(const nlohmann::json& value, const std::string& origin, const char* field);

// A phase-continuous oscillator, so pitch can glide or jump without clicks. Noise is
// sample-and-hold at the oscillator's frequency (low frequencies rumble, high ones hiss),
// from a fixed seed, so a clip sounds the same on every run.
class Oscillator {
public:
    explicit Oscillator(Waveform wave) : wave(wave) {}
    float Next(float frequency, float sampleRate);

private:
    float NextNoise();

    Waveform wave;
    float phase = 0;
    float held = 0;
    uint32_t seed = 0x9E3779B9u;
};

// Frequency in Hz of a note name such as "C4", "F#3" or "Bb5" (A4 = 440 Hz); false if malformed.
bool NoteFrequency(const std::string& name, float& frequency);

}  // namespace chainfall
