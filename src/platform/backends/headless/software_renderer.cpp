#include "platform/backends/headless/software_renderer.h"

namespace chainfall::platform {

std::unique_ptr<SoftwareRenderer> SoftwareRenderer::Create(int width, int height, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "software renderer size must be positive, got " + std::to_string(width) + "x" +
                std::to_string(height);
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = std::string("cannot create a drawing surface: ") + SDL_GetError();
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        error = std::string("cannot create the software renderer: ") + SDL_GetError();
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<SoftwareRenderer>(new SoftwareRenderer(surface, renderer));
}

SoftwareRenderer::~SoftwareRenderer() {
    DestroyRenderer();  // the renderer draws into the surface, so it goes first
    SDL_FreeSurface(surface);
}

}  // namespace chainfall::platform
