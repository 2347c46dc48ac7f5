#include "platform/audio/limiter.h"

#include <algorithm>
#include <cmath>

namespace chainfall::platform {

namespace {

constexpr float KneeStartDb = Limiter::CeilingDb - Limiter::KneeDb / 2;

float FromDb(float db) {
    return std::pow(10.f, db / 20);
}

const float KneeStart = FromDb(KneeStartDb);
constexpr double Unity = 0.9999;  // a thousandth of a decibel off

}  // namespace

Limiter::Limiter(int sampleRate)
    : release(std::exp(-1 / (ReleaseSeconds * double(std::max(sampleRate, 1))))) {}

float Limiter::Ceiling() {
    return FromDb(CeilingDb);
}

// The knee's curve meets the straight line below it and the flat ceiling above it with the
// same slope: output level = input - (input - knee start)^2 / (2 knee), up to the ceiling.
float Limiter::TargetGain(float peak) {
    if (peak <= KneeStart) return 1;
    const float inputDb = 20 * std::log10(peak);
    const float over = std::min(inputDb - KneeStartDb, KneeDb);
    const float outputDb =
        inputDb - over * over / (2 * KneeDb) - std::max(inputDb - KneeStartDb - KneeDb, 0.f);
    return FromDb(outputDb - inputDb);
}

void Limiter::Process(float* frames, int count) {
    for (int i = 0; i < count; ++i) {
        float* frame = frames + 2 * i;
        const double target = TargetGain(std::max(std::fabs(frame[0]), std::fabs(frame[1])));
        // Down at once, so nothing passes; back up smoothly, so the gain does not flutter. Close
        // enough to 1 is 1, so a quiet mix passes bit for bit again.
        gain = target < gain ? target : target + (gain - target) * release;
        if (gain > Unity) gain = 1;
        frame[0] = float(frame[0] * gain);
        frame[1] = float(frame[1] * gain);
    }
}

}  // namespace chainfall::platform
