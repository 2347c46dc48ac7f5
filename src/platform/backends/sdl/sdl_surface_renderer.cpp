/*
 * Draws into a SoftwareRenderer's frame in memory and copies that frame to the window's SDL
 * surface. Present finishes the frame, picks the areas to copy and hands them to Send, which
 * converts the pixels to the surface's format. sendWhole and sentTo remember between presents
 * whether the window still lacks the picture. After a resize FollowWindowSize must bring the frame
 * to the surface's size, because until then Present sends nothing.
 */
#include "platform/backends/sdl/sdl_surface_renderer.h"

namespace chainfall::platform {

std::unique_ptr<SdlSurfaceRenderer> SdlSurfaceRenderer::Create(SdlWindow& window, std::string& error) {
    // Left to itself SDL backs the surface with a GL texture, which would load the driver anyway.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Surface* surface = SDL_GetWindowSurface(window.Handle());
    if (!surface) {
        error = std::string("cannot draw into the window: ") + SDL_GetError();
        return nullptr;
    }
    auto frame = SoftwareRenderer::Create(surface->w, surface->h, error);
    if (!frame) return nullptr;
    return std::unique_ptr<SdlSurfaceRenderer>(new SdlSurfaceRenderer(window.Handle(), std::move(frame)));
}

void SdlSurfaceRenderer::Present() {
    frame->Present();  // draws what the frame kept
    const std::vector<PixelRect>& changed = frame->TakeChangedAreas();
    sent.clear();
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    const PixelSize size = frame->OutputSize();
    if (!surface || surface->w != size.Width || surface->h != size.Height) {
        sendWhole = true;  // what changed is not on the window yet
        return;
    }
    const bool whole = sendWhole || surface != sentTo;
    const std::vector<PixelRect> all{{0, 0, size.Width, size.Height}};
    if (!whole && changed.empty()) return;  // the window already shows this picture
    // A failed send leaves sendWhole set, so the next present tries the entire frame again and not
    // just its newest changes.
    sendWhole = !Send(surface, whole ? all : changed);
    if (!sendWhole) sentTo = surface;
}

bool SdlSurfaceRenderer::Send(SDL_Surface* surface, const std::vector<PixelRect>& areas) {
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    const int width = frame->OutputSize().Width, bytes = surface->format->BytesPerPixel;
    bool copied = true;
    for (const PixelRect& area : areas) {
        // Finds the area's first pixel: in a frame 100 wide, an area at (3, 2) starts at byte (2 *
        // 100 + 3) * 4 = 812. The surface side uses its own pitch and pixel size, as its rows may
        // be padded.
        const uint8_t* from = frame->FrameBytes() + (size_t(area.Y) * size_t(width) + size_t(area.X)) * 4;
        auto* to = static_cast<uint8_t*>(surface->pixels) + size_t(area.Y) * size_t(surface->pitch) +
                   size_t(area.X) * size_t(bytes);
        copied = copied && SDL_ConvertPixels(area.Width, area.Height, SDL_PIXELFORMAT_RGBA32, from, width * 4,
                                             surface->format->format, to, surface->pitch) == 0;
        sent.push_back({area.X, area.Y, area.Width, area.Height});
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (!copied || SDL_UpdateWindowSurfaceRects(window, sent.data(), int(sent.size())) != 0) {
        sent.clear();
        return false;
    }
    return true;
}

bool SdlSurfaceRenderer::FollowWindowSize() {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface) return false;
    if (frame->OutputSize() == PixelSize{surface->w, surface->h}) return true;
    return frame->Resize(surface->w, surface->h);
}

void SdlSurfaceRenderer::ApplyClip(std::optional<PixelRect> clip) {
    // The previous clip is popped before the new one is pushed, so clips set here replace each
    // other and do not pile up on the frame.
    if (frameClipped) frame->PopClip();
    frameClipped = clip.has_value();
    if (clip) frame->PushClip(*clip);
}

}  // namespace chainfall::platform
