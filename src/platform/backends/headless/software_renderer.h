#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/backends/sdl/sdl_renderer_base.h"

namespace chainfall::platform {

// Rasterizes the same triangles into an RGBA surface in memory: no display needed, so
// tests, tools and screenshots use it. Present does nothing; ReadPixels gives the frame.
class SoftwareRenderer final : public SdlRendererBase {
public:
    static std::unique_ptr<SoftwareRenderer> Create(int width, int height, std::string& error);
    ~SoftwareRenderer() override;

    void Present() override {}

private:
    SoftwareRenderer(SDL_Surface* surface, SDL_Renderer* renderer)
        : SdlRendererBase(renderer), surface(surface) {}

    SDL_Surface* surface;
};

}  // namespace chainfall::platform
