#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backends/headless/raster.h"
#include "platform/render/renderer.h"

namespace chainfall::platform {

// Rasterizes the same triangles as the window renderer into RGBA pixels in memory: no display
// needed, so tests, tools and screenshots use it. Upright quads (nearly everything the game
// draws) are blitted row by row; anything else goes through the triangle rasterizer. Textures
// are sampled at the nearest texel. Present does nothing; ReadPixels gives the frame.
class SoftwareRenderer final : public Renderer {
public:
    static std::unique_ptr<SoftwareRenderer> Create(int width, int height, std::string& error);

    int CreateTexture(int width, int height, const uint8_t* rgba) override;
    bool UpdateTexture(int texture, const uint8_t* rgba) override;
    void DestroyTexture(int texture) override;
    void Clear(Color color) override;
    bool DrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices, int texture) override;
    void Present() override {}
    Bitmap ReadPixels() override;
    PixelSize OutputSize() const override { return {width, height}; }
    bool OpaqueSpritesCoverExactly() const override { return true; }  // nearest texels, whole pixels

    // A new frame size, cleared; the textures stay (a window that draws in software was resized).
    bool Resize(int newWidth, int newHeight);
    // The frame as RGBA bytes, rows top to bottom, without a copy (valid until Resize).
    const uint8_t* FrameBytes() const { return reinterpret_cast<const uint8_t*>(pixels.data()); }

protected:
    void ApplyClip(std::optional<PixelRect> clip) override;

private:
    SoftwareRenderer(int width, int height);
    raster::Texture* TextureFor(int texture);
    void DrawIndexed(std::span<const Vertex> vertices, std::span<const int> indices,
                     const raster::Texture* texture);

    int width, height;
    std::vector<raster::Pixel> pixels;
    std::vector<std::unique_ptr<raster::Texture>> textures;  // index = texture id; freed slots stay null
    raster::Target target;
    raster::QuadBlitter quads;
};

}  // namespace chainfall::platform
