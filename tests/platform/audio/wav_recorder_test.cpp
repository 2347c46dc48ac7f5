/*
 * Checks recordings by reading the files back byte by byte: one helper holds the whole header to
 * an expected frame count, then sample values are compared exactly. Numbers are put together from
 * single bytes, so the checks demand little-endian order on any host. The last test puts a mixer
 * and a recording device in front of the recorder, where frame time alone decides how much is
 * written. A file is read only after its recorder has finished or been destroyed.
 */
#include "platform/audio/wav_recorder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/mixer.h"
#include "platform/audio/recording_audio_device.h"

namespace chainfall::platform {
namespace {

namespace fs = std::filesystem;

// A file of the test's own, gone afterwards.
class WavFile {
public:
    // The test's name and the process id make the path, so tests run in parallel processes do not
    // share a file. It has to be built inside a running test, since current_test_info is null
    // elsewhere, and two in one test would get the same path.
    WavFile() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        path = fs::temp_directory_path() /
               (std::string("chainfall-") + test->name() + "-" + std::to_string(::getpid()) + ".wav");
    }
    ~WavFile() {
        // The error_code overload keeps remove from throwing out of a destructor.
        std::error_code ignored;
        fs::remove(path, ignored);
    }
    // A file that cannot be opened gives an empty vector, which then fails the size check.
    std::vector<unsigned char> Bytes() const {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    fs::path path;
};

uint32_t U32(const std::vector<unsigned char>& b, size_t at) {
    // Each byte is widened before its shift; as a plain int, a top byte of 128 or more would not
    // fit when shifted by 24.
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}
uint16_t U16(const std::vector<unsigned char>& b, size_t at) {
    return uint16_t(b[at] | b[at + 1] << 8);
}
std::string Tag(const std::vector<unsigned char>& b, size_t at) {
    return std::string(b.begin() + long(at), b.begin() + long(at) + 4);
}
// Copies the bits without converting them, so tests can compare samples with EXPECT_EQ.
float F32(const std::vector<unsigned char>& b, size_t at) {
    const uint32_t bits = U32(b, at);
    float value;
    std::memcpy(&value, &bits, 4);
    return value;
}

// The layout the recorder writes: RIFF, an 18-byte float format chunk, fact, data.
constexpr size_t DataAt = 12 + 26 + 12 + 8;

void ExpectValidStereoFloatWav(const std::vector<unsigned char>& b, uint32_t frames) {
    // A stereo float frame takes 8 bytes: 3 frames give 58 + 24 = 82 bytes and a RIFF size of 74.
    // A wrong size returns from here, before the fixed offsets below could read past the end.
    ASSERT_EQ(b.size(), DataAt + frames * 8);
    EXPECT_EQ(Tag(b, 0), "RIFF");
    EXPECT_EQ(U32(b, 4), b.size() - 8);
    EXPECT_EQ(Tag(b, 8), "WAVE");
    EXPECT_EQ(Tag(b, 12), "fmt ");
    EXPECT_EQ(U32(b, 16), 18u);
    EXPECT_EQ(U16(b, 20), 3);  // IEEE float
    EXPECT_EQ(U16(b, 22), 2);
    EXPECT_EQ(U32(b, 24), 44100u);
    EXPECT_EQ(U32(b, 28), 44100u * 8);
    EXPECT_EQ(U16(b, 32), 8);
    EXPECT_EQ(U16(b, 34), 32);
    EXPECT_EQ(Tag(b, 38), "fact");
    EXPECT_EQ(U32(b, 46), frames);
    EXPECT_EQ(Tag(b, 50), "data");
    EXPECT_EQ(U32(b, 54), frames * 8);
}

TEST(WavRecorder, WritesAValidStereoFloatFileOfExactlyTheSamplesGiven) {
    WavFile file;
    std::string error;
    auto recorder = WavRecorder::Create(file.path, error);
    ASSERT_TRUE(recorder) << error;
    // 1.5 lies beyond full scale and must come back as 1.5, not cut to 1.
    const std::vector<float> first = {0.5f, -0.25f, 1.5f, -1.f}, second = {0.125f, 0.f};
    recorder->Write(first.data(), 2);
    recorder->Write(second.data(), 1);
    EXPECT_EQ(recorder->Frames(), 3);
    ASSERT_TRUE(recorder->Finish(error)) << error;

    const auto bytes = file.Bytes();
    ExpectValidStereoFloatWav(bytes, 3);
    const std::vector<float> expected = {0.5f, -0.25f, 1.5f, -1.f, 0.125f, 0.f};
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(F32(bytes, DataAt + 4 * i), expected[i]) << i;
}

TEST(WavRecorder, ARecordingNeverFinishedIsStillAValidFile) {
    WavFile file;
    std::string error;
    {
        // The recorder leaves this block without Finish, so its destructor has to leave header
        // sizes that match the 100 frames.
        auto recorder = WavRecorder::Create(file.path, error);
        ASSERT_TRUE(recorder) << error;
        const std::vector<float> silence(200, 0.f);
        recorder->Write(silence.data(), 100);
    }
    ExpectValidStereoFloatWav(file.Bytes(), 100);
    auto empty = WavRecorder::Create(file.path, error);  // an existing file is replaced
    ASSERT_TRUE(empty && empty->Finish(error)) << error;
    // The earlier 100 frames must be gone: any left behind would make the file longer than its
    // 58-byte header.
    ExpectValidStereoFloatWav(file.Bytes(), 0);
}

TEST(WavRecorder, APathThatCannotBeWrittenIsRefusedNamingIt) {
    std::string error;
    const fs::path inMissingFolder = fs::temp_directory_path() / "chainfall-no-such-folder" / "run.wav";
    EXPECT_FALSE(WavRecorder::Create(inMissingFolder, error));
    EXPECT_NE(error.find(inMissingFolder.string()), std::string::npos) << error;
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
}

TEST(RecordingAudioDevice, RecordsTheMixerInFrameTimeWithoutASpeaker) {
    WavFile file;
    std::string error;
    auto recorder = WavRecorder::Create(file.path, error);
    ASSERT_TRUE(recorder) << error;
    Mixer mixer;
    auto clip = std::make_shared<AudioClip>();
    clip->Samples.assign(1000, 0.25f);
    ASSERT_TRUE(mixer.PlayOneShot(clip, 1, 500));
    {
        // The device goes out of scope before Finish, so the recorder outlives it.
        RecordingAudioDevice device(mixer, *recorder);
        EXPECT_TRUE(device.IsSilent());
        // Each update is worth 44100 / 60 = 735 frames and 90 of them make 66150; rounding in 1.f
        // / 60 must not gain or lose one.
        for (int frame = 0; frame < 90; ++frame) device.Update(1.f / 60);  // 1.5 s, in chunks past its buffer
        device.Update(0);
    }
    EXPECT_EQ(recorder->Frames(), 66150);
    EXPECT_EQ(mixer.BusySlots(), 0);  // the sound ended as it would on a speaker
    ASSERT_TRUE(recorder->Finish(error)) << error;

    const auto bytes = file.Bytes();
    ExpectValidStereoFloatWav(bytes, 66150);
    // The clip waits 500 frames and lasts 1000, so it sounds from frame 500 to 1499; the checks
    // sit on both sides of each edge.
    const auto left = [&](size_t frame) { return F32(bytes, DataAt + 8 * frame); };
    EXPECT_EQ(left(499), 0.f);
    EXPECT_EQ(left(500), 0.25f);
    EXPECT_EQ(left(1499), 0.25f);
    EXPECT_EQ(left(1500), 0.f);
}

}  // namespace
}  // namespace chainfall::platform
