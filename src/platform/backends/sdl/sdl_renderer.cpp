/*
 * Tries SDL's renderers in order of preference and hands the first that opens to the base class,
 * which destroys it; the error text is set only when both attempts fail.
 */
#include "platform/backends/sdl/sdl_renderer.h"

namespace chainfall::platform {

std::unique_ptr<SdlRenderer> SdlRenderer::Create(SdlWindow& window, std::string& error) {
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window.Handle(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window.Handle(), -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        error = std::string("cannot create a renderer: ") + SDL_GetError();
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer));
}

}  // namespace chainfall::platform
