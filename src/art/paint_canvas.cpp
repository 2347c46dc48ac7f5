/*
 * Sizes the canvas, turns box edges into pixel bounds for Fill, and converts the finished layers
 * to bytes.
 */
#include "art/paint_canvas.h"

#include <algorithm>

namespace chainfall {

// At least one pixel each way, however small the size. The pixels need width and height, so those
// are declared before them.
PaintCanvas::PaintCanvas(Vec2 size, float pixelsPerUnit)
    : size(size),
      pixelsPerUnit(pixelsPerUnit),
      width(std::max(1, int(std::lround(size.x * pixelsPerUnit)))),
      height(std::max(1, int(std::lround(size.y * pixelsPerUnit)))),
      pixels(size_t(width) * height) {}

// Clamped as floats first: the default box reaches far beyond any int.
int PaintCanvas::FirstColumn(float x) const {
    return int(std::clamp(std::floor((x + size.x / 2) * pixelsPerUnit), 0.f, float(width)));
}

int PaintCanvas::FirstRow(float y) const {
    return int(std::clamp(std::floor((y + size.y / 2) * pixelsPerUnit), 0.f, float(height)));
}

platform::Bitmap PaintCanvas::ToBitmap() const {
    platform::Bitmap image(width, height);
    auto byte = [](float v) { return uint8_t(paint::Clamp01(v) * 255 + 0.5f); };
    for (size_t i = 0; i < pixels.size(); ++i) {
        const Premultiplied& p = pixels[i];
        uint8_t* out = image.Pixels.data() + i * 4;
        // Skipped before the division by alpha. Premultiplied 0.5 at alpha 0.5 becomes 1, stored
        // as 255 with alpha 128.
        if (p.a <= 0) continue;
        float unpremultiply = 1 / p.a;
        out[0] = byte(p.r * unpremultiply), out[1] = byte(p.g * unpremultiply),
        out[2] = byte(p.b * unpremultiply);
        out[3] = byte(p.a);
    }
    return image;
}

}  // namespace chainfall
