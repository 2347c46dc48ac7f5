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
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    const PixelSize size = frame->OutputSize();
    if (!surface || surface->w != size.Width || surface->h != size.Height) return;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    const int copied =
        SDL_ConvertPixels(size.Width, size.Height, SDL_PIXELFORMAT_RGBA32, frame->FrameBytes(),
                          size.Width * 4, surface->format->format, surface->pixels, surface->pitch);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (copied == 0) SDL_UpdateWindowSurface(window);
}

bool SdlSurfaceRenderer::FollowWindowSize() {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface) return false;
    if (frame->OutputSize() == PixelSize{surface->w, surface->h}) return true;
    return frame->Resize(surface->w, surface->h);
}

void SdlSurfaceRenderer::ApplyClip(std::optional<PixelRect> clip) {
    if (frameClipped) frame->PopClip();
    frameClipped = clip.has_value();
    if (clip) frame->PushClip(*clip);
}

}  // namespace chainfall::platform
