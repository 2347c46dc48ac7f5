#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backends/headless/draw_workers.h"
#include "platform/backends/headless/frame_tiles.h"
#include "platform/backends/headless/raster.h"
#include "platform/render/renderer.h"

namespace chainfall::platform {

// Rasterizes the same triangles as the window renderer into RGBA pixels in memory: no display
// needed, so tests, tools and screenshots use it. Upright quads (nearly everything the game
// draws) are blitted row by row; anything else goes through the triangle rasterizer. Textures
// are sampled at the nearest texel.
//
// A frame that starts with Clear is kept as a list of quads and triangles and drawn when its
// pixels are wanted (ReadPixels, Present), and then only in the tiles where it differs from the
// frame drawn before: what did not move costs nothing. Drawing with no Clear before it, or after
// the frame was read, goes straight onto the pixels as they are.
class SoftwareRenderer final : public Renderer {
public:
    static std::unique_ptr<SoftwareRenderer> Create(int width, int height, std::string& error);
    ~SoftwareRenderer() override;

    int CreateTexture(int width, int height, const uint8_t* rgba) override;
    bool UpdateTexture(int texture, const uint8_t* rgba) override;
    void DestroyTexture(int texture) override;
    void Clear(Color color) override;
    bool DrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices, int texture) override;
    void Present() override { Finish(); }
    Bitmap ReadPixels() override;
    PixelSize OutputSize() const override { return {width, height}; }
    // A clear costs only the tiles that changed, and starts a frame that can be compared with
    // the last one, so the scene drawer is asked to clear every frame.
    bool OpaqueSpritesCoverExactly() const override { return false; }

    // The next frame is drawn whole, not only where it changed (the pixels were lost or are
    // being measured).
    void ForgetShownFrame() { tiles.Forget(); }
    // Pixels covered by all the quads and triangles drawn so far (for measuring overdraw).
    uint64_t PixelsDrawn() const;

    // A new frame size, cleared; the textures stay (a window that draws in software was resized).
    bool Resize(int newWidth, int newHeight);
    // The frame as RGBA bytes, rows top to bottom, without a copy (valid until Resize).
    const uint8_t* FrameBytes() const { return reinterpret_cast<const uint8_t*>(pixels.data()); }
    // Rectangles covering every pixel that changed since the last call (the whole frame after a
    // resize or drawing straight onto the pixels), so a window sends only those. Valid until the
    // next call.
    const std::vector<PixelRect>& TakeChangedAreas();

    // Threads that draw a frame's changed tiles, the caller included; a frame is the same pixels
    // on any count. Helper threads start at the first large frame and sleep between frames.
    void SetDrawThreads(int count);
    int DrawThreads() const { return drawThreads; }
    // Frames whose drawing was shared between threads so far.
    uint64_t SharedFrames() const { return sharedFrames; }

protected:
    void ApplyClip(std::optional<PixelRect> clip) override;

private:
    // What one drawing thread keeps to itself.
    struct Painter {
        raster::QuadBlitter Quads;
        uint64_t TrianglePixels = 0;
    };
    struct Primitive {
        uint32_t FirstVertex = 0;
        int Corners = 3;  // 4: an upright quad a-b-c-d
        int Texture = Untextured;
        PixelRect Clip;
    };

    SoftwareRenderer(int width, int height);
    raster::Texture* TextureFor(int texture);
    void Record(std::span<const Vertex> vertices, std::span<const int> indices, int texture);
    void Add(int texture, std::initializer_list<const Vertex*> corners);
    uint64_t Fingerprint(const Primitive& primitive) const;
    // Draws the kept frame where it changed.
    void Finish();
    void DrawArea(Painter& painter, PixelRect area);
    void DrawPrimitive(Painter& painter, const Primitive& primitive, PixelRect area);
    void Changed(PixelRect area);

    int width, height;
    std::vector<raster::Pixel> pixels;
    std::vector<std::unique_ptr<raster::Texture>> textures;  // index = texture id; freed slots stay null
    uint64_t versions = 0;
    PixelRect clip;
    std::vector<Painter> painters{1};
    int drawThreads = 1;
    std::unique_ptr<raster::DrawWorkers> workers;
    uint64_t sharedFrames = 0;
    std::vector<PixelRect> pieces;  // of the changed areas, shared between threads

    // The frame kept since its Clear, not drawn yet.
    bool keeping = false;
    raster::Pixel clearColor = 0;
    std::vector<Primitive> primitives;
    std::vector<Vertex> corners;
    raster::FrameTiles tiles;

    // What changed since TakeChangedAreas.
    std::vector<PixelRect> changedAreas, takenAreas;
    bool changedWhole = true;
};

}  // namespace chainfall::platform
