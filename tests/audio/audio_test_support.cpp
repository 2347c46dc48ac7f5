/*
 * Reads a WAV file back and reduces it to numbers a test can compare. ReadWav loads the file,
 * walks its chunks and fills a Recording, with ReadData turning the stored samples into floats;
 * the format chunk has to come before the data chunk, because the sample layout is taken from it.
 * Recording::Between cuts out a stretch by time, and Measure finds a stretch's peak, RMS level,
 * clipped samples and longest silence. TempWav gives the running test a path to record to.
 */
#include "audio/audio_test_support.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace chainfall::testing {

namespace {

constexpr float SilentBelow = 0.001f;  // -60 dBFS

uint32_t U32(const std::vector<unsigned char>& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

uint16_t U16(const std::vector<unsigned char>& b, size_t at) {
    return uint16_t(b[at] | b[at + 1] << 8);
}

// Full scale, 1.0, gives 0 dB and 0.5 about -6; zero has no logarithm, so pure silence gets the
// floor of -200 that Levels also starts from.
float Db(double linear) {
    return linear > 0 ? float(20 * std::log10(linear)) : -200.f;
}

bool ReadData(const std::vector<unsigned char>& b, size_t at, uint32_t bytes, int bits, Recording& out) {
    if (out.formatTag == 3 && bits == 32) {
        out.samples.resize(bytes / 4);
        std::memcpy(out.samples.data(), b.data() + at, out.samples.size() * 4);
        return true;
    }
    if (out.formatTag == 1 && bits == 16) {
        for (size_t i = 0; i + 1 < bytes; i += 2)
            out.samples.push_back(float(int16_t(U16(b, at + i))) / 32768);
        return true;
    }
    return false;
}

}  // namespace

std::vector<float> Recording::Between(double from, double to) const {
    const long first = std::clamp(long(from * sampleRate), 0L, Frames());
    // The end is clamped to no less than the start, so a reversed range comes back empty.
    const long last = std::clamp(long(to * sampleRate), first, Frames());
    return {samples.begin() + first * channels, samples.begin() + last * channels};
}

bool ReadWav(const std::filesystem::path& path, Recording& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> b{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) || std::memcmp(b.data() + 8, "WAVE", 4)) {
        error = "not a RIFF WAVE file";
        return false;
    }
    if (U32(b, 4) != b.size() - 8) {
        error = "the RIFF size does not match the file";
        return false;
    }
    int bits = 0;
    for (size_t at = 12; at + 8 <= b.size();) {
        const uint32_t size = U32(b, at + 4);
        if (at + 8 + size > b.size()) {
            error = "a chunk runs past the end of the file";
            return false;
        }
        if (!std::memcmp(b.data() + at, "fmt ", 4)) {
            out.formatTag = U16(b, at + 8);
            out.channels = U16(b, at + 10);
            out.sampleRate = int(U32(b, at + 12));
            bits = U16(b, at + 22);
        } else if (!std::memcmp(b.data() + at, "data", 4)) {
            if (!ReadData(b, at + 8, size, bits, out)) {
                error = "not 32-bit float or 16-bit PCM";
                return false;
            }
            return true;
        }
        // Chunks are padded to an even length and the size leaves the pad byte out: a 5-byte chunk
        // moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    error = "no data chunk";
    return false;
}

Levels Measure(const std::vector<float>& stereo, int sampleRate) {
    Levels levels;
    double sum = 0, peak = 0;
    long silent = 0, longest = 0, longestEnd = 0;
    for (size_t frame = 0; frame < stereo.size() / 2; ++frame) {
        const float l = std::fabs(stereo[2 * frame]), r = std::fabs(stereo[2 * frame + 1]);
        peak = std::max(peak, double(std::max(l, r)));
        sum += double(l) * l + double(r) * r;
        levels.clipped += (l >= 1) + (r >= 1);
        silent = std::max(l, r) < SilentBelow ? silent + 1 : 0;
        // Only a strictly longer run replaces the record, so the first of equals wins. A run over
        // frames 100 to 540 gives longest 441 and end 541: it starts at frame 100 and lasts 10 ms
        // at 44100 Hz.
        if (silent > longest) longest = silent, longestEnd = long(frame) + 1;
    }
    levels.peakDb = Db(peak);
    levels.rmsDb = stereo.empty() ? -200.f : Db(std::sqrt(sum / double(stereo.size())));
    levels.longestSilenceMs = 1000.0 * double(longest) / sampleRate;
    levels.longestSilenceStart = double(longestEnd - longest) / sampleRate;
    return levels;
}

namespace {

// Works only while a test runs, fixture construction included, since there is no current test
// otherwise. The process id keeps parallel runs apart; two TempWavs in one test would share a
// path.
std::string TestFileName() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("chainfall-") + test->test_suite_name() + "-" + test->name() + "-" +
                       std::to_string(::getpid()) + ".wav";
    std::replace(name.begin(), name.end(), '/', '-');  // parameterized tests
    return name;
}

}  // namespace

TempWav::TempWav() : path(std::filesystem::temp_directory_path() / TestFileName()) {}

TempWav::~TempWav() {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

}  // namespace chainfall::testing
