#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "art/color_math.h"
#include "platform/render/bitmap.h"
#include "platform/scene/math.h"

namespace chainfall {

// A region of a sprite in its own units: origin at the centre, y down.
struct PaintBox {
    platform::Vec2 Min{-1e9f, -1e9f}, Max{1e9f, 1e9f};
    static PaintBox Around(platform::Vec2 centre, float halfWidth, float halfHeight) {
        return {{centre.x - halfWidth, centre.y - halfHeight}, {centre.x + halfWidth, centre.y + halfHeight}};
    }
};

// A sprite being painted, layer by layer. Each layer is a shape given by a signed distance
// (anti-aliased over one pixel, or a wider soft edge) and a shade for the pixels it covers,
// composited over what is already there. Works in premultiplied alpha, hands out straight RGBA8.
class PaintCanvas {
public:
    using Vec2 = platform::Vec2;
    using Color = platform::Color;

    PaintCanvas(Vec2 size, float pixelsPerUnit);

    int Width() const { return width; }
    int Height() const { return height; }
    Vec2 Size() const { return size; }
    float PixelSize() const { return 1 / pixelsPerUnit; }

    // shade(Vec2 p, float distance) -> Color, only called where the shape covers the pixel.
    template <class Distance, class Shade>
    void Fill(Distance&& distance, Shade&& shade, float softness = 0, PaintBox box = {});
    template <class Distance>
    void Fill(Distance&& distance, Color color, float softness = 0, PaintBox box = {}) {
        Fill(
            distance, [color](Vec2, float) { return color; }, softness, box);
    }

    platform::Bitmap ToBitmap() const;

private:
    struct Premultiplied {
        float r = 0, g = 0, b = 0, a = 0;
    };

    static constexpr int BlockSize = 8;

    // Sprite coordinates of a position given in pixels from the top-left corner.
    Vec2 PixelCentre(float px, float py) const {
        return {px / pixelsPerUnit - size.x / 2, py / pixelsPerUnit - size.y / 2};
    }
    int FirstColumn(float x) const;
    int FirstRow(float y) const;
    void Blend(Premultiplied& pixel, Color color, float coverage) {
        float a = color.a * coverage;
        float keep = 1 - a;
        pixel = {color.r * a + pixel.r * keep, color.g * a + pixel.g * keep, color.b * a + pixel.b * keep,
                 a + pixel.a * keep};
    }

    Vec2 size;
    float pixelsPerUnit;
    int width, height;
    std::vector<Premultiplied> pixels;
};

template <class Distance, class Shade>
void PaintCanvas::Fill(Distance&& distance, Shade&& shade, float softness, PaintBox box) {
    float band = 0.5f * PixelSize() + softness;  // half-width of the edge's fade
    float margin = band + PixelSize();
    int x0 = FirstColumn(box.Min.x - margin), x1 = std::min(width, FirstColumn(box.Max.x + margin) + 1);
    int y0 = FirstRow(box.Min.y - margin), y1 = std::min(height, FirstRow(box.Max.y + margin) + 1);
    // Blocks whose centre is far outside the shape are skipped whole. Distances here grow at
    // most about one unit per unit moved, so twice the block's half-diagonal is a safe reach.
    float reach = band + 2 * 0.7072f * BlockSize * PixelSize();
    for (int by = y0; by < y1; by += BlockSize) {
        for (int bx = x0; bx < x1; bx += BlockSize) {
            int ex = std::min(bx + BlockSize, x1), ey = std::min(by + BlockSize, y1);
            if (distance(PixelCentre((bx + ex) * 0.5f, (by + ey) * 0.5f)) > reach) continue;
            for (int y = by; y < ey; ++y) {
                Premultiplied* row = pixels.data() + size_t(y) * width;
                for (int x = bx; x < ex; ++x) {
                    Vec2 p = PixelCentre(x + 0.5f, y + 0.5f);
                    float d = distance(p);
                    if (d >= band) continue;
                    float coverage = d <= -band ? 1.f : 0.5f - 0.5f * d / band;
                    Blend(row[x], shade(p, d), coverage);
                }
            }
        }
    }
}

}  // namespace chainfall
