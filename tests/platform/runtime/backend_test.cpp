// Both hosts hand out the devices the game asks for; with SDL's dummy drivers (as in every test
// run) the window host must behave like the headless one: silent sound, pictures in memory.
#include "platform/runtime/backend.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/audio/mixer.h"
#include "platform/backends/sdl/sdl_backend.h"
#include "platform/render/renderer.h"

namespace chainfall::platform {
namespace {

std::vector<std::unique_ptr<Backend>> Backends() {
    std::vector<std::unique_ptr<Backend>> backends;
    backends.push_back(std::make_unique<HeadlessBackend>());
    std::string error;
    if (auto window = SdlBackend::Create("Chainfall test", error)) backends.push_back(std::move(window));
    return backends;
}

TEST(Backend, OpensASoundOutputAndMakesOffscreenRenderersOfTheAskedSize) {
    for (auto& backend : Backends()) {
        SCOPED_TRACE(backend->IsHeadless() ? "headless" : "window");
        Mixer mixer;
        std::unique_ptr<AudioDevice> audio = backend->OpenAudio(mixer);
        ASSERT_TRUE(audio);
        EXPECT_TRUE(audio->IsSilent()) << audio->Description();

        std::string error;
        std::unique_ptr<Renderer> renderer = backend->CreateOffscreenRenderer(64, 32, error);
        ASSERT_TRUE(renderer) << error;
        EXPECT_EQ(renderer->OutputSize(), (PixelSize{64, 32}));
        EXPECT_EQ(renderer->ReadPixels().Width, 64);
        EXPECT_FALSE(backend->CreateOffscreenRenderer(0, 32, error));
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace chainfall::platform
