/*
 * Connects the game to an SDL window: it picks a renderer, turns mouse and finger events into one
 * pointer, paces frames and reads the picture back. UpdateViewport fits the game's shape into the
 * output and stores the window-to-pixel scale; FromWindow, InViewport and ReadScreen rely on those
 * values, so a size change has to run it again. Mouse and fingers share the touching flag, so one
 * of them at a time holds the press, and Lift ends it.
 */
#include "platform/backends/sdl/sdl_backend.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/audio/audio_device.h"
#include "platform/backends/headless/software_renderer.h"
#include "platform/backends/sdl/sdl_audio_device.h"
#include "platform/input/input.h"
#include "platform/runtime/engine.h"

namespace chainfall::platform {

bool SdlBackend::DisplayAvailable() {
    // Temporary, so its destructor shuts down again whatever video the check brought up.
    KeptVideo video;
    return DisplayAvailable(video);
}

bool SdlBackend::DisplayAvailable(KeptVideo& video) {
    // SDL counts subsystem starts; a second one here would not be matched by the single quit in
    // the destructor.
    if (video.up) return true;
#ifdef __linux__
    // Without a display server there is nothing to find, and probing would only print noise.
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!x11 || !*x11) && (!wayland || !*wayland)) return false;
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    // SDL can start on a driver that shows nothing. That start is undone at once, so up is true
    // only while there is a start to give back.
    video.up = ShowsWindows(VideoDriver());
    if (!video.up) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return video.up;
}

SdlBackend::KeptVideo::~KeptVideo() {
    if (up) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlBackend::ShowsWindows(std::string_view videoDriver) {
    return !videoDriver.empty() && videoDriver != "dummy" && videoDriver != "offscreen";
}

std::string SdlBackend::VideoDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver ? driver : "";
}

std::unique_ptr<SdlBackend> SdlBackend::Create(const std::string& title, std::string& error, int width,
                                               int height) {
    // Touches arrive as finger events; SDL's copies of them as mouse events would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    auto window = SdlWindow::Create(title, width, height, error);
    if (!window) return nullptr;
    std::unique_ptr<Renderer> renderer;
    SdlSurfaceRenderer* software = nullptr;
    if (DrawsInSoftware()) {
        auto surface = SdlSurfaceRenderer::Create(*window, error);
        // Taken before the move: renderer owns the object, and this plain pointer reaches
        // FollowWindowSize and SendWholeFrame. It stays null when the GPU renderer is used.
        software = surface.get();
        renderer = std::move(surface);
    } else {
        renderer = SdlRenderer::Create(*window, error);
    }
    if (!renderer) return nullptr;
    return std::unique_ptr<SdlBackend>(new SdlBackend(std::move(window), std::move(renderer), software));
}

bool SdlBackend::DrawsInSoftware() {
    // The variable beats detection; any value other than these two falls through to it.
    if (const char* choice = std::getenv("CHAINFALL_RENDERER")) {
        if (std::string_view(choice) == "software") return true;
        if (std::string_view(choice) == "gpu") return false;
    }
#ifdef __linux__
    // Without a DRM device every GL is a software rasterizer (llvmpipe under a virtual X server).
    std::error_code error;
    // With the error code a missing /dev/dri does not throw: the loop has no entries and software
    // is chosen.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error))
        if (entry.path().filename().string().starts_with("renderD")) return false;
    return true;
#else
    return false;
#endif
}

SdlBackend::SdlBackend(std::unique_ptr<SdlWindow> windowIn, std::unique_ptr<Renderer> rendererIn,
                       SdlSurfaceRenderer* software)
    : window(std::move(windowIn)), renderer(std::move(rendererIn)), software(software) {
    UpdateViewport();
    // The first FrameTime measures from here, so the time spent creating the window is not
    // counted.
    lastFrame = SDL_GetPerformanceCounter();
}

void SdlBackend::UpdateViewport() {
    // Comes before OutputSize is read, so the viewport is worked out from the size after the
    // resize.
    if (software) software->FollowWindowSize();
    const PixelSize output = renderer->OutputSize();
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(window->Handle(), &windowWidth, &windowHeight);
    // A zero size would divide by zero, so the last good size and scale stay. An output of 1600
    // pixels on an 800-unit window gives a scale of 2.
    if (windowWidth > 0 && windowHeight > 0) {
        windowSize = {float(windowWidth), float(windowHeight)};
        pixelsPerWindowUnit = {float(output.Width) / windowSize.x, float(output.Height) / windowSize.y};
    }
    // The largest rectangle of the game's shape that fits, centred.
    int width = output.Width, height = output.Height;
    // Cross-multiplied in 64 bits, so comparing the shapes neither rounds nor overflows. If the
    // aspect were 9:16, a 1920x1080 output would be too wide: the width becomes 608 and the left
    // bar (1920 - 608) / 2 = 656.
    if (int64_t(width) * AspectHeight > int64_t(height) * AspectWidth)
        width = int(std::lround(double(height) * AspectWidth / AspectHeight));
    else
        height = int(std::lround(double(width) * AspectHeight / AspectWidth));
    // At least 1 pixel each way, because FromWindow clamps to size - 1 and the upper bound must
    // not fall below 0.
    viewport = {(output.Width - width) / 2, (output.Height - height) / 2, std::max(1, width),
                std::max(1, height)};
}

float SdlBackend::FrameTime() {
    const double frequency = double(SDL_GetPerformanceFrequency());
    const auto since = [&] { return double(SDL_GetPerformanceCounter() - lastFrame) / frequency; };
    // Vsync paces most displays; the target rate also holds where it does not (no vsync, a
    // faster display, or a driver that claims vsync and returns at once).
    const double wakeIn = Engine::Current().wakeIn;
    const FramePacer::Wait wait =
        pacer.Plan(since(), Engine::Current().targetFrameRate, Engine::Current().RestFor());
    // Rounded up: waking a little early would only cost a frame that is not yet due.
    const int milliseconds = int(std::ceil(wait.Seconds * 1000));
    // Given no event to fill, SDL leaves the one that ended the wait in the queue for PumpEvents.
    // A wait of 0.0042 s is 5 ms when resting and 4 ms as a plain delay.
    if (wait.Resting && milliseconds > 0)
        SDL_WaitEventTimeout(nullptr, milliseconds);  // a touch wakes the game at once
    else if (wait.Seconds > 0.001)
        SDL_Delay(Uint32(wait.Seconds * 1000));
    // Measured again after the wait, so the frame time includes the sleep, however long it really
    // took.
    const double elapsed = since();
    lastFrame = SDL_GetPerformanceCounter();
    return float(pacer.FrameTime(elapsed, wait, wakeIn));
}

void SdlBackend::SetFrameChanged(bool changed) {
    pacer.FrameDrawn(changed);
}

bool SdlBackend::PumpEvents(Input& input) {
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type != SDL_WINDOWEVENT) pacer.Woken();  // input: full rate again
        switch (event.type) {
            case SDL_QUIT:
                // Only the result changes; events queued behind the quit are still handled.
                open = false;
                break;
            case SDL_WINDOWEVENT:
                OnWindowEvent(event.window, input);
                break;
            case SDL_KEYDOWN:
                // Repeats are dropped so that holding the key goes back once.
                if (!event.key.repeat && (event.key.keysym.sym == SDLK_ESCAPE ||
                                          event.key.keysym.scancode == SDL_SCANCODE_AC_BACK))
                    input.PressBack();
                // SDL sends no text event for Backspace, so it joins the typed text as a control
                // character. Repeats count here, so holding the key keeps erasing.
                if (event.key.keysym.sym == SDLK_BACKSPACE) input.TypeText("\b");
                break;
            case SDL_TEXTINPUT:
                input.TypeText(event.text.text);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEMOTION:
                OnMouse(event, input);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION:
                OnFinger(event.tfinger, input);
                break;
            default:
                break;
        }
    }
    return open;
}

void SdlBackend::OnWindowEvent(const SDL_WindowEvent& event, Input& input) {
    if (event.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateViewport();
    if (event.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.event == SDL_WINDOWEVENT_EXPOSED ||
        event.event == SDL_WINDOWEVENT_RESTORED || event.event == SDL_WINDOWEVENT_SHOWN) {
        // The window may have lost its contents though the game's picture did not change, so
        // sending only the changed areas would leave holes.
        pictureLost = true;
        if (software) software->SendWholeFrame();
    }
    // A touch held while the window loses focus would never see its release.
    if (event.event == SDL_WINDOWEVENT_FOCUS_LOST) Lift(input);
}

void SdlBackend::OnMouse(const SDL_Event& event, Input& input) {
    if (event.type == SDL_MOUSEMOTION) {
        // Motion counts only while the mouse itself holds the press; hovering, and moving the
        // mouse during a finger's touch, do nothing.
        if (event.motion.which == SDL_TOUCH_MOUSEID || !touching || byFinger) return;
        input.MoveTo(FromWindow(float(event.motion.x), float(event.motion.y)));
        return;
    }
    const SDL_MouseButtonEvent& button = event.button;
    if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT) return;
    const Vec2 point = FromWindow(float(button.x), float(button.y));
    if (event.type == SDL_MOUSEBUTTONDOWN) {
        // A press must start inside the picture, but once held it may leave: FromWindow then keeps
        // it at the edge.
        if (touching || !InViewport(point)) return;
        touching = true;
        byFinger = false;
        input.Press(point);
    } else if (touching && !byFinger) {
        // The release carries its own position, which may be newer than the last motion, so the
        // pointer moves there before it lifts.
        input.MoveTo(point);
        Lift(input);
    }
}

void SdlBackend::OnFinger(const SDL_TouchFingerEvent& event, Input& input) {
    // Finger positions come as fractions of the window.
    const Vec2 point = FromWindow(event.x * windowSize.x, event.y * windowSize.y);
    if (event.type == SDL_FINGERDOWN) {
        // The first finger keeps the press; others are ignored until it lifts.
        if (touching || !InViewport(point)) return;
        touching = true;
        byFinger = true;
        finger = event.fingerId;
        input.Press(point);
        return;
    }
    // Also drops the rest of a touch that losing focus already ended, until a new finger goes
    // down.
    if (!touching || !byFinger || event.fingerId != finger) return;
    input.MoveTo(point);
    if (event.type == SDL_FINGERUP) Lift(input);
}

// Does nothing without a held press, so a release that arrives after focus loss does not release
// twice.
void SdlBackend::Lift(Input& input) {
    if (!touching) return;
    touching = false;
    input.Release();
}

Vec2 SdlBackend::FromWindow(float x, float y) const {
    // With a scale of 2 and a viewport starting at 100, window x 300 becomes 500, while x 20 gives
    // -60 and is held at 0.
    const float px = x * pixelsPerWindowUnit.x - float(viewport.X);
    const float py = y * pixelsPerWindowUnit.y - float(viewport.Y);
    return {std::clamp(px, 0.f, float(viewport.Width - 1)), std::clamp(py, 0.f, float(viewport.Height - 1))};
}

// Expects a point from FromWindow. For a viewport 608 wide, x must lie strictly between 0 and 607.
bool SdlBackend::InViewport(Vec2 point) const {
    // FromWindow holds points inside; a press on a bar lands exactly on the edge.
    return point.x > 0 && point.y > 0 && point.x < float(viewport.Width - 1) &&
           point.y < float(viewport.Height - 1);
}

std::unique_ptr<AudioDevice> SdlBackend::OpenAudio(Mixer& mixer) {
    return OpenAudioOutput(mixer);
}

// Drawn in memory whichever renderer the window uses.
std::unique_ptr<Renderer> SdlBackend::CreateOffscreenRenderer(int width, int height, std::string& error) {
    return SoftwareRenderer::Create(width, height, error);
}

void SdlBackend::SetIcon(const Bitmap& icon) {
    // The surface reads Width * 4 bytes for each row straight from the bitmap, so a buffer of
    // another size is refused.
    if (icon.Width <= 0 || icon.Pixels.size() != size_t(icon.Width) * icon.Height * 4) return;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(icon.Pixels.data()), icon.Width, icon.Height,
                                           32, icon.Width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window->Handle(), surface);
    // Frees only the surface: the pixels still belong to icon, and SDL keeps its own copy for the
    // window.
    SDL_FreeSurface(surface);
}

Bitmap SdlBackend::ReadScreen() {
    const Bitmap whole = renderer->ReadPixels();
    // The rows below are copied unchecked, so a picture smaller than the viewport's far corner,
    // such as an empty one, gives an empty bitmap.
    if (whole.Width < viewport.X + viewport.Width || whole.Height < viewport.Y + viewport.Height)
        return Bitmap();
    Bitmap screen(viewport.Width, viewport.Height);
    // Copied row by row because the rows of the whole output also hold the bars, which are left
    // out.
    for (int y = 0; y < viewport.Height; ++y)
        std::memcpy(screen.At(0, y), whole.At(viewport.X, viewport.Y + y), size_t(viewport.Width) * 4);
    return screen;
}

}  // namespace chainfall::platform
