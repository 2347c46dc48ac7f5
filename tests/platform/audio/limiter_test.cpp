#include "platform/audio/limiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace chainfall::platform {
namespace {

constexpr int Rate = 44100;
constexpr float Rounding = 1e-6f;  // a gain and a sample multiplied may land an ulp over

// Stereo frames of a sine at the given peak.
std::vector<float> Sine(float peak, int frames, float hz = 440) {
    std::vector<float> out(size_t(frames) * 2);
    for (int i = 0; i < frames; ++i)
        out[2 * i] = out[2 * i + 1] = peak * std::sin(6.2831853f * hz * i / Rate);
    return out;
}

float Peak(const std::vector<float>& samples, size_t fromFrame = 0) {
    float peak = 0;
    for (size_t i = 2 * fromFrame; i < samples.size(); ++i) peak = std::max(peak, std::fabs(samples[i]));
    return peak;
}

TEST(Limiter, QuietSignalsPassUntouched) {
    for (float peak : {0.01f, 0.3f, 0.6f}) {
        Limiter limiter(Rate);
        std::vector<float> in = Sine(peak, 4000), out = in;
        limiter.Process(out.data(), 4000);
        EXPECT_EQ(out, in) << peak;
        EXPECT_EQ(limiter.CurrentGain(), 1.f);
    }
}

TEST(Limiter, NothingPassesTheCeilingHoweverLoudTheInput) {
    for (float peak : {0.95f, 1.f, 2.f, 10.f, 100.f}) {
        Limiter limiter(Rate);
        std::vector<float> out = Sine(peak, 8000);
        limiter.Process(out.data(), 4000);  // in two calls: the gain carries over
        limiter.Process(out.data() + 8000, 4000);
        EXPECT_LE(Peak(out), Limiter::Ceiling() + Rounding) << peak;
        EXPECT_GT(Peak(out, 2000), 0.8f) << peak;  // held at the ceiling, not pumped down to nothing
    }
}

TEST(Limiter, TheKneeIsSoftAndALouderInputIsNeverQuieterOut) {
    float previous = 0;
    for (float db = -6; db <= 6; db += 0.5f) {
        Limiter limiter(Rate);
        std::vector<float> out = Sine(std::pow(10.f, db / 20), 4410);
        limiter.Process(out.data(), 4410);
        const float steady = Peak(out, 2205);
        EXPECT_GE(steady, previous - Rounding) << db << " dB";
        if (db > -3 && db < 1) {  // inside the knee: bent under both the input and the ceiling
            EXPECT_LT(steady, std::min(std::pow(10.f, db / 20), Limiter::Ceiling())) << db;
        }
        previous = steady;
    }
}

TEST(Limiter, GainComesBackOverTheReleaseTime) {
    Limiter limiter(Rate);
    std::vector<float> loud = Sine(4, 2000);
    limiter.Process(loud.data(), 2000);
    EXPECT_LT(limiter.CurrentGain(), 0.3f);

    std::vector<float> quiet = Sine(0.1f, int(Limiter::ReleaseSeconds * Rate));
    limiter.Process(quiet.data(), int(quiet.size() / 2));
    EXPECT_GT(limiter.CurrentGain(), 0.6f);  // about two thirds of the way back after one release time
    EXPECT_LT(limiter.CurrentGain(), 0.9f);
    quiet = Sine(0.1f, Rate);
    limiter.Process(quiet.data(), Rate);
    EXPECT_FLOAT_EQ(limiter.CurrentGain(), 1.f);
}

}  // namespace
}  // namespace chainfall::platform
