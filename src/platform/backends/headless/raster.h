#pragma once

#include <cstdint>
#include <vector>

#include "platform/backends/headless/pixel_rows.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"

namespace chainfall::platform::raster {

struct Texture {
    int Width = 0, Height = 0;
    std::vector<Pixel> Texels;
    uint64_t Version = 0;  // new for every upload, so a frame drawn from other texels is told apart
};

// Where drawing lands: the frame's pixels and the part of it that may change.
struct Target {
    Pixel* Pixels = nullptr;
    int Width = 0, Height = 0;
    PixelRect Clip;
};

Pixel ToPixel(Color color);

// An upright quad whose texture coordinates run along its sides: drawn row by row with the
// texel columns worked out once. Corners a-b-c-d around the quad, as a mesh quad lists them.
class QuadBlitter {
public:
    // Pixels covered by the quads drawn so far.
    uint64_t PixelsDrawn() const { return drawn; }

    // False when the corners are not such a quad (rotated, skewed, or tints that differ).
    static bool Fits(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);
    // Draws the quad when it Fits.
    bool TryDraw(const Target& target, const Texture* texture, const Vertex& a, const Vertex& b,
                 const Vertex& c, const Vertex& d);

private:
    // The quad's edges in pixels and the texture coordinates at them.
    struct Mapping {
        float x0, x1, u0, u1, y0, y1, v0, v1;
    };

    void Fill(const Target& target, Pixel color, int left, int top, int right, int bottom);
    void Blit(const Target& target, const Texture& texture, const Mapping& map, Pixel tint, int left, int top,
              int right, int bottom);

    uint64_t drawn = 0;

    // Texel column of each pixel column, and rows of texels gathered and tinted: kept between
    // quads, so drawing allocates nothing once they have grown.
    std::vector<int> columns;
    std::vector<Pixel> gathered, tinted;
};

// Any triangle: texture coordinates and tints interpolated across it, sampled at pixel centres,
// edges shared by two triangles drawn once. Returns the pixels it covered.
int DrawTriangle(const Target& target, const Texture* texture, const Vertex& a, const Vertex& b,
                 const Vertex& c);

}  // namespace chainfall::platform::raster
