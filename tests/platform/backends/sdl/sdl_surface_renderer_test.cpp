#include "platform/backends/sdl/sdl_surface_renderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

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

// What a display shows when a window sends only some rectangles: it starts as junk and takes
// from the window surface only what was sent.
class Display {
public:
    explicit Display(SDL_Window* window) : window(window) { Reset(); }

    void Reset() {
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        width = surface->w;
        height = surface->h;
        shown.assign(size_t(width) * size_t(height), SDL_Color{7, 77, 177, 255});
    }

    void Receive(const std::vector<SDL_Rect>& areas) {
        for (const SDL_Rect& a : areas)
            for (int y = a.y; y < a.y + a.h; ++y)
                for (int x = a.x; x < a.x + a.w; ++x)
                    shown[size_t(y) * size_t(width) + size_t(x)] = ShownAt(window, x, y);
    }

    // The first pixel where the display is not the frame, or "".
    std::string Stale(const Bitmap& frame) const {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const SDL_Color c = shown[size_t(y) * size_t(width) + size_t(x)];
                const uint8_t* want = frame.At(x, y);
                if (c.r != want[0] || c.g != want[1] || c.b != want[2])
                    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
            }
        return "";
    }

private:
    SDL_Window* window;
    int width = 0, height = 0;
    std::vector<SDL_Color> shown;
};

// A present sends only what changed, and a display that takes only what it is sent shows every
// frame exactly: during a moving sequence, on a frame with nothing new (nothing sent), after the
// window lost its picture (all of it sent) and after a resize.
TEST(SdlSurfaceRenderer, WhatIsSentLeavesNothingStaleOnTheDisplay) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    std::string error;
    auto window = SdlWindow::Create("test", 200, 150, error);
    if (!window) GTEST_SKIP() << error;
    auto renderer = SdlSurfaceRenderer::Create(*window, error);
    ASSERT_TRUE(renderer) << error;
    const uint8_t white[4] = {255, 255, 255, 255};
    const int texture = renderer->CreateTexture(1, 1, white);
    Display display(window->Handle());

    const auto draw = [&](float shift) {
        renderer->Clear(Color::Rgb(0x204060));
        for (int i = 0; i < 6; ++i) {
            const float x = 12.f + 30.f * float(i) + (i % 2 ? shift : 0), y = 20.f + 17.f * float(i);
            const Color tint{float(i) / 6, 0.8f, 0.3f, i == 3 ? 0.5f : 1.f};
            Mesh quad;
            quad.AddQuad({{x, y}, {0, 0}, tint}, {{x + 25, y}, {1, 0}, tint},
                         {{x + 25, y + 40}, {1, 1}, tint}, {{x, y + 40}, {0, 1}, tint});
            renderer->Draw(quad, texture);
        }
    };
    const auto sentShare = [&] {
        double pixels = 0;
        for (const SDL_Rect& a : renderer->SentAreas()) pixels += double(a.w) * a.h;
        const SDL_Surface* surface = SDL_GetWindowSurface(window->Handle());
        return pixels / (double(surface->w) * surface->h);
    };
    struct Step {
        const char* name;
        float shift;
        bool lost;
        double leastShare, mostShare;
    };
    const Step steps[] = {
        {"first frame", 0, false, 1, 1},
        {"moved by a fraction", 0.4f, false, 0.01, 0.6},
        {"moved by whole pixels", 9, false, 0.01, 0.6},
        {"nothing new", 9, false, 0, 0},
        {"the picture was lost", 9, true, 1, 1},
        {"moved back", 0, false, 0.01, 0.6},
    };
    for (const Step& step : steps) {
        if (step.lost) {
            renderer->SendWholeFrame();
            display.Reset();  // the display kept nothing
        }
        draw(step.shift);
        renderer->Present();
        display.Receive(renderer->SentAreas());
        EXPECT_EQ(display.Stale(renderer->ReadPixels()), "") << step.name;
        EXPECT_GE(sentShare(), step.leastShare) << step.name;
        EXPECT_LE(sentShare(), step.mostShare) << step.name;
    }

    SDL_SetWindowSize(window->Handle(), 170, 230);
    ASSERT_TRUE(renderer->FollowWindowSize());
    display.Reset();
    draw(0);
    renderer->Present();
    display.Receive(renderer->SentAreas());
    EXPECT_EQ(display.Stale(renderer->ReadPixels()), "") << "after a resize";
    EXPECT_EQ(sentShare(), 1);
}

}  // namespace
}  // namespace chainfall::platform
