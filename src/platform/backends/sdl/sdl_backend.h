#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/backends/sdl/sdl_renderer.h"
#include "platform/backends/sdl/sdl_surface_renderer.h"
#include "platform/backends/sdl/sdl_window.h"
#include "platform/render/bitmap.h"
#include "platform/render/renderer.h"
#include "platform/runtime/backend.h"
#include "platform/runtime/frame_pacer.h"

namespace chainfall::platform {

// The desktop host: a window with its renderer. The game keeps its portrait shape whatever the
// window's: it is drawn in the largest 9:16 rectangle that fits (the viewport), with bars
// around it, and touches are measured in that rectangle's pixels. The mouse and the first finger
// down are the primary touch; Escape (or a phone's back key) is Back; closing the window quits.
class SdlBackend final : public Backend {
public:
    static constexpr int AspectWidth = SdlWindow::DefaultWidth;
    static constexpr int AspectHeight = SdlWindow::DefaultHeight;
    static constexpr float ReferenceHeight = 1920;  // pixels of the screen art is made for
    static constexpr float MaxFrameTime = float(FramePacer::MaxFrameTime);

    // True when SDL finds a real video device (not the dummy or offscreen driver).
    static bool DisplayAvailable();
    // The same, keeping SDL's video up while `video` lives when one is found: the window opened
    // next then connects to the display once instead of twice.
    class KeptVideo {
    public:
        KeptVideo() = default;
        ~KeptVideo();
        KeptVideo(const KeptVideo&) = delete;
        KeptVideo& operator=(const KeptVideo&) = delete;

    private:
        friend class SdlBackend;
        bool up = false;
    };
    static bool DisplayAvailable(KeptVideo& video);
    // SDL's dummy and offscreen drivers make windows nobody can see.
    static bool ShowsWindows(std::string_view videoDriver);
    // Which renderer draws the window: the game's own software one where the machine has no GPU
    // (a software GL would cost more), SDL's accelerated one otherwise. CHAINFALL_RENDERER set
    // to "software" or "gpu" chooses.
    static bool DrawsInSoftware();
    // The video driver SDL really started for this window; SDL can fall back to an invisible
    // one even where a display was found a moment before.
    static std::string VideoDriver();
    // Null with a reason when there is no display.
    static std::unique_ptr<SdlBackend> Create(const std::string& title, std::string& error,
                                              int width = SdlWindow::DefaultWidth,
                                              int height = SdlWindow::DefaultHeight);

    bool PumpEvents(Input& input) override;
    // Seconds since the previous frame, after waiting out the rest of a frame at the engine's
    // target frame rate, so the game never runs faster than that. At rest the wait lasts until
    // the moment the game asked for (FramePacer), cut short by any input.
    float FrameTime() override;
    // Whether the frame just drawn changed the picture.
    void SetFrameChanged(bool changed);
    // True once after the window's picture was lost (exposed, resized): redraw it whole.
    bool TakePictureLost() { return std::exchange(pictureLost, false); }
    Vec2 ScreenSize() const override { return {float(viewport.Width), float(viewport.Height)}; }
    bool IsHeadless() const override { return false; }
    // The default output device; a silent one, after logging why, when there is none.
    std::unique_ptr<AudioDevice> OpenAudio(Mixer& mixer) override;
    // The software renderer: a screenshot is the same picture whichever host took it.
    std::unique_ptr<Renderer> CreateOffscreenRenderer(int width, int height, std::string& error) override;

    Renderer& GetRenderer() { return *renderer; }
    PixelRect Viewport() const { return viewport; }
    // Pixels of the viewport per pixel of the 1080 x 1920 reference screen.
    float PixelDensity() const { return float(viewport.Height) / ReferenceHeight; }
    void SetIcon(const Bitmap& icon);
    // The game's screen as drawn so far this frame (call before presenting); empty on failure.
    Bitmap ReadScreen();

private:
    SdlBackend(std::unique_ptr<SdlWindow> window, std::unique_ptr<Renderer> renderer,
               SdlSurfaceRenderer* software);

    void UpdateViewport();
    void OnWindowEvent(const SDL_WindowEvent& event, Input& input);
    void OnMouse(const SDL_Event& event, Input& input);
    void OnFinger(const SDL_TouchFingerEvent& event, Input& input);
    void Lift(Input& input);
    // A window point (in SDL's window units) as a viewport pixel, held inside the viewport.
    Vec2 FromWindow(float x, float y) const;
    bool InViewport(Vec2 point) const;

    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<Renderer> renderer;
    SdlSurfaceRenderer* software = nullptr;  // the renderer, when it draws in software
    PixelRect viewport;
    Vec2 windowSize{1, 1};
    Vec2 pixelsPerWindowUnit{1, 1};
    Uint64 lastFrame = 0;
    FramePacer pacer;
    bool pictureLost = true;
    bool touching = false;  // the primary touch is down
    bool byFinger = false;  // and it is a finger, not the mouse
    SDL_FingerID finger = 0;
};

}  // namespace chainfall::platform
