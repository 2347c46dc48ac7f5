#include "platform/backends/sdl/sdl_audio_device.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace chainfall::platform {
namespace {

TEST(SdlAudioDevice, DummyDriverMeansSilentPlay) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    Mixer mixer;
    std::string error;
    EXPECT_FALSE(SdlAudioDevice::Open(mixer, error));
    EXPECT_NE(error.find("dummy"), std::string::npos) << error;

    std::unique_ptr<AudioDevice> output = OpenAudioOutput(mixer);
    ASSERT_TRUE(output);
    EXPECT_TRUE(output->IsSilent());
}

}  // namespace
}  // namespace chainfall::platform
