/*
 * Generates waveform samples one at a time and converts waveform and note names from text. The
 * oscillator keeps its position as a fraction of a cycle, so each call carries on where the last
 * one stopped, even at a new frequency.
 */
#include "audio/waveform.h"

#include <array>
#include <cmath>
#include <string_view>

#include "platform/assets/json_fields.h"

namespace chainfall {

namespace {

constexpr float TwoPi = 6.2831853f;
constexpr std::array<std::pair<std::string_view, Waveform>, 4> Names = {{
    {"sine", Waveform::Sine},
    {"square", Waveform::Square},
    {"triangle", Waveform::Triangle},
    {"noise", Waveform::Noise},
}};

}  // namespace

Waveform WaveformFromJson(const nlohmann::json& value, const std::string& origin, const char* field) {
    std::string name = platform::AsString(value, origin, field);
    for (auto [text, wave] : Names) {
        if (name == text) return wave;
    }
    platform::ThrowExpected(origin, field, "one of sine, square, triangle, noise", value);
}

float Oscillator::NextNoise() {
    seed = seed * 1664525u + 1013904223u;
    // The top 24 bits divided by 2^23 give 0 to just under 2, shifted to -1 up to just under 1.
    // For example, 12582912 gives 1.5 - 1 = 0.5.
    return float(seed >> 8) / float(1 << 23) - 1;
}

float Oscillator::Next(float frequency, float sampleRate) {
    float value = 0;
    switch (wave) {
        case Waveform::Sine:
            value = std::sin(TwoPi * phase);
            break;
        case Waveform::Square:
            value = phase < 0.5f ? 0.7f : -0.7f;
            break;  // quieter: squares sound loud
        case Waveform::Triangle:
            // Phase 0 gives 1, 0.25 gives 0 and 0.5 gives -1, then it climbs back.
            value = 4 * std::fabs(phase - 0.5f) - 1;
            break;
        case Waveform::Noise:
            value = held;
            break;
    }
    phase += frequency / sampleRate;
    if (phase >= 1) {
        // floor removes several whole cycles at once, as when the frequency exceeds the sample
        // rate: 2.3 becomes 0.3. Noise draws a new value only here, so at 441 Hz and 44100 samples
        // per second each is held for about 100 samples.
        phase -= std::floor(phase);
        if (wave == Waveform::Noise) held = NextNoise();
    }
    return value;
}

bool NoteFrequency(const std::string& name, float& frequency) {
    // Semitones above C, where the octave number changes, so A and B come out highest.
    static constexpr std::array<int, 7> semitones = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return false;
    int semitone = semitones[size_t(name[0] - 'A')];
    size_t at = 1;
    if (name[at] == '#' || name[at] == 'b') semitone += name[at++] == '#' ? 1 : -1;
    // Exactly one octave digit must remain: "C#" and "C10" both fail, and frequency is left
    // untouched.
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '8') return false;
    // A4 gives 12 * 5 + 9 = 69, hence 440 Hz; C4 gives 60, about 261.6 Hz.
    int midi = 12 * (name[at] - '0' + 1) + semitone;
    frequency = 440.f * std::pow(2.f, (midi - 69) / 12.f);
    return true;
}

}  // namespace chainfall
