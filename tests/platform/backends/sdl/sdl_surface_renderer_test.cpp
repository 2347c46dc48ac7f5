#include "platform/backends/sdl/sdl_surface_renderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace chainfall::platform {
namespace {

// The window surface's pixel at (x, y) as red, green, blue.
SDL_Color ShownAt(SDL_Window* window, int x, int y) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    const auto* row = static_cast<const uint8_t*>(surface->pixels) + size_t(y) * size_t(surface->pitch);
    Uint32 value = 0;
    std::memcpy(&value, row + size_t(x) * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
    SDL_Color color{};
    SDL_GetRGB(value, surface->format, &color.r, &color.g, &color.b);
    return color;
}

void DrawBlueSquare(Renderer& renderer, int texture) {
    renderer.Clear(Color::Grey(0));
    const Color blue{0, 0, 1, 1};
    Mesh quad;
    quad.AddQuad({{10, 10}, {0, 0}, blue}, {{30, 10}, {1, 0}, blue}, {{30, 30}, {1, 1}, blue},
                 {{10, 30}, {0, 1}, blue});
    ASSERT_TRUE(renderer.Draw(quad, texture));
}

// SDL's dummy driver gives windows a surface in memory, so what a present shows can be read.
// A frame reaches the window only on Present; after a resize the frame follows the window and
// the textures made before still draw.
TEST(SdlSurfaceRenderer, PresentShowsTheFrameAndAResizeKeepsTheTextures) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    std::string error;
    auto window = SdlWindow::Create("test", 80, 60, error);
    if (!window) GTEST_SKIP() << error;
    auto renderer = SdlSurfaceRenderer::Create(*window, error);
    ASSERT_TRUE(renderer) << error;
    EXPECT_EQ(renderer->OutputSize(), (PixelSize{80, 60}));
    const uint8_t white[4] = {255, 255, 255, 255};
    const int texture = renderer->CreateTexture(1, 1, white);
    ASSERT_NE(texture, Renderer::Untextured);

    DrawBlueSquare(*renderer, texture);
    EXPECT_EQ(renderer->ReadPixels().At(20, 20)[2], 255);
    renderer->Present();
    EXPECT_EQ(ShownAt(window->Handle(), 20, 20).b, 255);
    EXPECT_EQ(ShownAt(window->Handle(), 20, 20).r, 0);
    EXPECT_EQ(ShownAt(window->Handle(), 40, 40).b, 0);

    SDL_SetWindowSize(window->Handle(), 120, 90);
    ASSERT_TRUE(renderer->FollowWindowSize());
    EXPECT_EQ(renderer->OutputSize(), (PixelSize{120, 90}));
    renderer->PushClip({0, 0, 20, 90});  // a clip set on the frame reaches its pixels
    DrawBlueSquare(*renderer, texture);
    renderer->PopClip();
    renderer->Present();
    EXPECT_EQ(ShownAt(window->Handle(), 15, 15).b, 255);
    EXPECT_EQ(ShownAt(window->Handle(), 25, 15).b, 0) << "outside the clip";
    EXPECT_EQ(ShownAt(window->Handle(), 110, 80).b, 0);
}

}  // namespace
}  // namespace chainfall::platform
