// The window host with SDL's dummy video driver: events pushed by hand come out as the game's
// input, measured in the letterboxed screen.
#include "platform/backends/sdl/sdl_backend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/input/input.h"

namespace chainfall::platform {
namespace {

// Each test gets its own backend and its own Input. Events go through SDL's queue, so nothing
// pushed here reaches the input until PumpEvents runs.
class SdlBackendTest : public ::testing::Test {
protected:
    // The last argument of 0 keeps a driver already named in the environment. A skip in SetUp also
    // keeps the test body from running, so the tests use the backend without a null check.
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "dummy", 0);
        std::string error;
        backend = SdlBackend::Create("Chainfall test", error);
        if (!backend) GTEST_SKIP() << "no window even with the dummy driver: " << error;
    }

    void Resize(int width, int height) {
        // The window is looked up by its SDL id. Windows of earlier tests in the same process may
        // have used up the low ids, so 1 to 15 are tried.
        SDL_Window* window = SDL_GetWindowFromID(1);
        for (Uint32 id = 1; !window && id < 16; ++id) window = SDL_GetWindowFromID(id);
        ASSERT_TRUE(window);
        SDL_SetWindowSize(window, width, height);
        // The size event is pushed by hand, so the backend hears of the new size in the pump below
        // whether or not the driver reports it.
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
        event.window.data1 = width;
        event.window.data2 = height;
        SDL_PushEvent(&event);
        EXPECT_TRUE(backend->PumpEvents(input));
    }
    // Coordinates are the window's, bars included. SDL_Event is a union, so the position must go
    // into the member that matches the type.
    void Mouse(Uint32 type, int x, int y) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = x;
            event.motion.y = y;
        } else {
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = x;
            event.button.y = y;
        }
        SDL_PushEvent(&event);
    }
    // The pump must come first: it reports the events to the input, and BeginFrame then turns them
    // into this frame's state.
    void Frame() {
        EXPECT_TRUE(backend->PumpEvents(input));
        input.BeginFrame();
    }

    std::unique_ptr<SdlBackend> backend;
    Input input;
};

TEST_F(SdlBackendTest, AWiderWindowKeepsThePortraitScreenCentredBetweenBars) {
    EXPECT_EQ(backend->Viewport(), (PixelRect{0, 0, 540, 960}));
    EXPECT_FLOAT_EQ(backend->PixelDensity(), 0.5f);
    Resize(1000, 960);
    // The spare width is split in two: (1000 - 540) / 2 = 230.
    EXPECT_EQ(backend->Viewport(), (PixelRect{230, 0, 540, 960}));
    EXPECT_EQ(backend->ScreenSize(), (Vec2{540, 960}));
    Resize(540, 1200);
    // Now the height is spare: (1200 - 960) / 2 = 120 above and below.
    EXPECT_EQ(backend->Viewport(), (PixelRect{0, 120, 540, 960}));
}

TEST_F(SdlBackendTest, TheMouseIsThePrimaryTouchInScreenPixels) {
    Resize(1000, 960);
    Mouse(SDL_MOUSEBUTTONDOWN, 500, 400);
    Frame();
    EXPECT_TRUE(input.TouchDown());
    // The left bar is taken off: 500 - 230 = 270. There is no bar above, so y stays 400.
    EXPECT_EQ(input.TouchPosition(), (Vec2{270, 400}));
    Mouse(SDL_MOUSEMOTION, 990, 300);  // dragged onto the bar: held at the screen's edge
    Frame();
    EXPECT_TRUE(input.TouchHeld());
    // 990 - 230 = 760 lies past the last column, so x is clamped to 539.
    EXPECT_EQ(input.TouchPosition(), (Vec2{539, 300}));
    Mouse(SDL_MOUSEBUTTONUP, 600, 500);
    Frame();
    EXPECT_TRUE(input.TouchUp());
    EXPECT_EQ(input.TouchPosition(), (Vec2{370, 500}));

    // 100 is left of the screen's start at 230. A press there is dropped, whereas a drag already
    // under way is clamped.
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 400);  // on the bar: not a touch of the game
    Frame();
    EXPECT_FALSE(input.TouchDown());
    EXPECT_FALSE(input.TouchHeld());
}

TEST_F(SdlBackendTest, TheFirstFingerDownIsThePrimaryTouchOthersAreIgnored) {
    // SDL gives finger positions as fractions of the window, so 0.5, 0.5 in 540 by 960 is (270,
    // 480).
    auto finger = [](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = id;
        event.tfinger.x = x;
        event.tfinger.y = y;
        SDL_PushEvent(&event);
    };
    finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f);
    finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f);
    Frame();
    EXPECT_TRUE(input.TouchDown());
    EXPECT_EQ(input.TouchPosition(), (Vec2{270, 480}));
    finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f);
    finger(SDL_FINGERUP, 8, 0.2f, 0.2f);
    Frame();
    EXPECT_TRUE(input.TouchHeld()) << "the second finger's lift is not the first's";
    finger(SDL_FINGERUP, 7, 0.25f, 0.75f);
    Frame();
    EXPECT_TRUE(input.TouchUp());
    EXPECT_EQ(input.TouchPosition(), (Vec2{135, 720}));
}

TEST_F(SdlBackendTest, EscapeIsBackAndClosingTheWindowQuits) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&key);
    Frame();
    EXPECT_TRUE(input.BackPressed());
    Frame();
    EXPECT_FALSE(input.BackPressed()) << "once per press";

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // PumpEvents is called directly because Frame() expects it to return true, and false is the
    // sign to quit.
    EXPECT_FALSE(backend->PumpEvents(input));
}

TEST_F(SdlBackendTest, FrameTimeIsTheTimeBetweenFramesCappedAfterAStall) {
    // The first call only sets the mark that the next one measures from.
    backend->FrameTime();
    SDL_Delay(5);
    const float frame = backend->FrameTime();
    EXPECT_GE(frame, 0.004f);
    EXPECT_LE(frame, SdlBackend::MaxFrameTime);
    // The stall is longer than the cap, so the cap itself comes back.
    SDL_Delay(150);
    EXPECT_FLOAT_EQ(backend->FrameTime(), SdlBackend::MaxFrameTime);
}

}  // namespace
}  // namespace chainfall::platform

namespace chainfall::platform {
namespace {

TEST(SdlVideoDriver, OnlyARealDisplayShowsWindows) {
    EXPECT_TRUE(SdlBackend::ShowsWindows("x11"));
    EXPECT_TRUE(SdlBackend::ShowsWindows("wayland"));
    EXPECT_FALSE(SdlBackend::ShowsWindows("offscreen"));
    EXPECT_FALSE(SdlBackend::ShowsWindows("dummy"));
    EXPECT_FALSE(SdlBackend::ShowsWindows("")) << "no driver started";
}

}  // namespace
}  // namespace chainfall::platform
