#pragma once

#include <SDL.h>

#include <vector>

#include "platform/render/renderer.h"

namespace chainfall::platform {

// Everything a Renderer does, over an SDL_Renderer that a subclass owns (the window's). The
// headless software renderer takes the same triangles, so screenshots show what players see.
class SdlRendererBase : public Renderer {
public:
    ~SdlRendererBase() override;

    int CreateTexture(int width, int height, const uint8_t* rgba) override;
    bool UpdateTexture(int texture, const uint8_t* rgba) override;
    void DestroyTexture(int texture) override;
    void Clear(Color color) override;
    bool DrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices, int texture) override;
    void Present() override;
    Bitmap ReadPixels() override;
    PixelSize OutputSize() const override;

protected:
    // Takes over the renderer; subclasses destroy their own window or surface after it.
    explicit SdlRendererBase(SDL_Renderer* renderer);
    void ApplyClip(std::optional<PixelRect> clip) override;
    void DestroyRenderer();

private:
    SDL_Texture* TextureFor(int texture) const;
    void ConvertVertices(std::span<const Vertex> vertices);

    SDL_Renderer* renderer = nullptr;
    std::vector<SDL_Texture*> textures;  // index = texture id; freed slots stay null
    std::vector<SDL_Vertex> scratch;
    bool clipIsEmpty = false;
};

}  // namespace chainfall::platform
