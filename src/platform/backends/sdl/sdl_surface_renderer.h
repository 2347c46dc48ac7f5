#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backends/headless/software_renderer.h"
#include "platform/backends/sdl/sdl_window.h"

namespace chainfall::platform {

// Draws a window with the game's own software rasterizer and shows each frame through the
// window's surface. Where the only GL is a software one (no GPU), this costs far less memory
// and time than a GL context: no driver, no second copy of every texture, no worker threads.
class SdlSurfaceRenderer final : public Renderer {
public:
    // The window must outlive the renderer.
    static std::unique_ptr<SdlSurfaceRenderer> Create(SdlWindow& window, std::string& error);

    int CreateTexture(int width, int height, const uint8_t* rgba) override {
        return frame->CreateTexture(width, height, rgba);
    }
    bool UpdateTexture(int texture, const uint8_t* rgba) override {
        return frame->UpdateTexture(texture, rgba);
    }
    void DestroyTexture(int texture) override { frame->DestroyTexture(texture); }
    void Clear(Color color) override { frame->Clear(color); }
    bool DrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices, int texture) override {
        return frame->DrawTriangles(vertices, indices, texture);
    }
    // Converts and sends to the window only the areas that changed since the last present (the
    // whole frame after SendWholeFrame); a frame drawn before a resize it has not seen is dropped.
    void Present() override;
    Bitmap ReadPixels() override { return frame->ReadPixels(); }
    PixelSize OutputSize() const override { return frame->OutputSize(); }
    bool OpaqueSpritesCoverExactly() const override { return frame->OpaqueSpritesCoverExactly(); }

    // Follows the window's size in pixels; false when its new surface cannot be had.
    bool FollowWindowSize();
    // The window lost its picture (exposed, shown again): the next present sends all of it.
    void SendWholeFrame() { sendWhole = true; }
    // The rectangles the last present sent to the window (for checking that nothing is left stale).
    const std::vector<SDL_Rect>& SentAreas() const { return sent; }
    // How many threads draw the frame (see SoftwareRenderer::SetDrawThreads).
    void SetDrawThreads(int count) { frame->SetDrawThreads(count); }

protected:
    void ApplyClip(std::optional<PixelRect> clip) override;

private:
    SdlSurfaceRenderer(SDL_Window* window, std::unique_ptr<SoftwareRenderer> frame)
        : window(window), frame(std::move(frame)) {}

    bool Send(SDL_Surface* surface, const std::vector<PixelRect>& areas);

    SDL_Window* window;
    std::unique_ptr<SoftwareRenderer> frame;
    bool frameClipped = false;
    bool sendWhole = true;
    SDL_Surface* sentTo = nullptr;  // a new surface has none of the picture yet
    std::vector<SDL_Rect> sent;
};

}  // namespace chainfall::platform
