#include "platform/backends/sdl/sdl_renderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace chainfall::platform {
namespace {

// SDL's dummy video driver gives a real window object without a display, so the window
// renderer runs the same drawing code as on a desktop.
TEST(SdlRenderer, DrawsIntoAWindowAndReadsItBack) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    std::string error;
    auto window = SdlWindow::Create("test", 80, 60, error);
    if (!window) GTEST_SKIP() << error;
    auto renderer = SdlRenderer::Create(*window, error);
    ASSERT_TRUE(renderer) << error;
    EXPECT_EQ(renderer->OutputSize(), (PixelSize{80, 60}));

    renderer->Clear(Color::Grey(0));
    Color blue{0, 0, 1, 1};
    Mesh quad;
    quad.AddQuad({{10, 10}, {}, blue}, {{30, 10}, {}, blue}, {{30, 30}, {}, blue}, {{10, 30}, {}, blue});
    ASSERT_TRUE(renderer->Draw(quad, Renderer::Untextured));
    Bitmap frame = renderer->ReadPixels();
    ASSERT_EQ(frame.Width, 80);
    EXPECT_EQ(frame.At(20, 20)[2], 255);
    EXPECT_EQ(frame.At(40, 40)[2], 0);
    renderer->Present();
}

}  // namespace
}  // namespace chainfall::platform
