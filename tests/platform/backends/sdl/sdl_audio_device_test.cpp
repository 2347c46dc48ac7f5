#include "platform/backends/sdl/sdl_audio_device.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace chainfall::platform {
namespace {

TEST(SdlAudioDevice, DummyDriverMeansSilentPlay) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    Mixer mixer;
    std::string error;
    EXPECT_FALSE(SdlAudioDevice::Open(mixer, error));
    EXPECT_NE(error.find("dummy"), std::string::npos) << error;

    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "a failed open leaves SDL's audio down";

    // The silent stand-in holds SDL's audio until it ends, so shutting it down (which waits for
    // SDL's device watcher) happens at exit, and then it is down again.
    std::unique_ptr<AudioDevice> output = OpenAudioOutput(mixer);
    ASSERT_TRUE(output);
    EXPECT_TRUE(output->IsSilent());
    EXPECT_NE(output->Description().find("dummy"), std::string::npos) << output->Description();
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    output.reset();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

// What the process writes to its standard error, at the descriptor, while it lives.
class StderrCapture {
public:
    StderrCapture()
        : path(std::filesystem::temp_directory_path() / ("chainfall-stderr-" + std::to_string(::getpid()))) {
        std::fflush(stderr);
        saved = ::dup(2);
        const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(file, 2);
        ::close(file);
    }
    ~StderrCapture() {
        Restore();
        std::filesystem::remove(path);
    }
    std::string Text() {
        Restore();
        std::ifstream in(path);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    void Restore() {
        if (saved < 0) return;
        std::fflush(stderr);
        ::dup2(saved, 2);
        ::close(saved);
        saved = -1;
    }
    std::filesystem::path path;
    int saved = -1;
};

// On a machine without a sound card ALSA used to print a dozen "ALSA lib ..." lines while SDL
// looked for a device.
TEST(SdlAudioDevice, AlsaLooksForADeviceWithoutPrintingToTheTerminal) {
    ::setenv("SDL_AUDIODRIVER", "alsa", 1);
    std::string printed;
    {
        StderrCapture capture;
        Mixer mixer;
        std::unique_ptr<AudioDevice> output = OpenAudioOutput(mixer);
        ASSERT_TRUE(output);
        output.reset();
        printed = capture.Text();
    }
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
}

}  // namespace
}  // namespace chainfall::platform
