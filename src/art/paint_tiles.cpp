/*
 * Paints the six coloured tiles and the marks that go with them: glow, booster ring and line
 * arrows. A shape here is a signed-distance function, negative inside, which is handed to a series
 * of fills running from the back layer to the front. Arrow, ArrowCross and ArrowStar all build on
 * DoubleArrow and finish in PaintArrowShape, so they share one look. No state is kept between
 * calls; the painters change only the canvas they are given.
 */
#include <cmath>

#include "art/paint_styles.h"
#include "art/palette.h"
#include "art/sprite_paintings.h"

namespace chainfall::paintings {

using platform::Color;
using platform::Vec2;

namespace {

constexpr float Pi = 3.14159265f;
const PaintBox TileBox = PaintBox::Around({0, 0}, 0.5f, 0.5f);

float Heart(Vec2 p) {
    constexpr float scale = 0.71f;  // the unit heart is 1.1 tall; this one spans y -0.38..0.40
    // The point is divided by the scale and the result multiplied by it, so the distance stays in
    // sprite units; otherwise outline and shadow widths would differ on this tile.
    Vec2 q = (p - Vec2{0, 0.40f}) * (1 / scale);
    return sdf::Heart(q) * scale;
}

// Arrow head pointing along +x with its tip at x = tip.
float ArrowHead(Vec2 p, float tip, float length, float halfWidth) {
    // Zero on the line from the tip to a back corner: with tip 0.47, length 0.14 and halfWidth
    // 0.11, the point (0.33, 0.11) gives -0.14 * 0.11 + 0.11 * 0.14 = 0.
    float slant = ((p.x - tip) * halfWidth + std::fabs(p.y) * length) / std::hypot(halfWidth, length);
    return std::max(slant, (tip - length) - p.x);
}

// Two heads pointing out along x near the rim. The middle stays open: a booster joins chains by
// its colour, so the tile's colour and shape must show through every mark.
float DoubleArrow(Vec2 p) {
    Vec2 q{std::fabs(p.x), p.y};
    float stub = sdf::Segment(q, {0.27f, 0}, {0.34f, 0}, 0.04f);
    return sdf::Union(stub, ArrowHead(q, 0.47f, 0.14f, 0.11f) - 0.012f);
}

void PaintArrowShape(PaintCanvas& canvas, auto&& shape) {
    paint::SoftShadow(canvas, shape, {0, 0.03f}, 0.04f, 0.35f);
    paint::Outline(canvas, shape, 0.04f, Palette::Ink);
    paint::GradientBody(canvas, shape, Color::White(), 0.2f);
}

}  // namespace

float TileShape(int colorIndex, Vec2 p) {
    switch (colorIndex) {
        case 0:
            return sdf::Circle(p, 0.39f);
        case 1:
            return sdf::RoundBox(p, {0.35f, 0.35f}, 0.12f);
        case 2:
            return sdf::Triangle(p - Vec2{0, 0.07f}, 0.37f) - 0.05f;
        case 3:
            return sdf::Rhombus(p, {0.34f, 0.40f}) - 0.04f;
        case 4:
            return sdf::Star5(p - Vec2{0, 0.03f}, 0.43f, 0.52f) - 0.03f;
        default:
            return Heart(p);
    }
}

void Tile(PaintCanvas& canvas, int colorIndex) {
    auto shape = [colorIndex](Vec2 p) { return TileShape(colorIndex, p); };
    paint::GlossyLook look;
    look.Box = TileBox;
    // colorIndex must be 0 to 5 because it indexes the palette directly, even though TileShape
    // draws a heart for any other value.
    paint::Glossy(canvas, shape, Palette::Tiles[size_t(colorIndex)], look);
    paint::Sparkle(canvas, {-0.17f, -0.19f}, 0.035f);
}

void TileGlow(PaintCanvas& canvas) {
    constexpr float radius = 0.68f;
    canvas.Fill([](Vec2 p) { return sdf::Circle(p, radius); },
                [](Vec2 p, float) {
                    // Squaring makes the light fall off quickly and reach zero at the rim, so no
                    // edge shows; halfway out, t is 0.5 and alpha 0.9 * 0.25 = 0.225.
                    float t = paint::Clamp01(1 - p.Length() / radius);
                    return Color{1, 1, 1, 0.9f * t * t};
                });
}

void BoosterMarker(PaintCanvas& canvas) {
    auto ring = [](Vec2 p) { return std::fabs(sdf::Circle(p, 0.43f)) - 0.03f; };
    canvas.Fill(ring, Color{1, 1, 1, 0.35f}, 0.05f);
    canvas.Fill(ring, Color{1, 1, 1, 0.95f});
    for (int i = 0; i < 4; ++i) {
        float angle = Pi / 4 + i * Pi / 2;
        paint::Sparkle(canvas, Vec2{std::cos(angle), std::sin(angle)} * 0.43f, 0.05f, 1);
    }
}

void Arrow(PaintCanvas& canvas, float dx, float dy) {
    // Only the direction of (dx, dy) counts, not its length. With y down, (1, 1) gives 45 degrees,
    // a line from upper left to lower right.
    const sdf::Rotation turn(std::atan2(dy, dx));
    PaintArrowShape(canvas, [&](Vec2 p) { return DoubleArrow(turn(p)); });
}

void ArrowCross(PaintCanvas& canvas) {
    PaintArrowShape(canvas, [](Vec2 p) { return sdf::Union(DoubleArrow(p), DoubleArrow({p.y, -p.x})); });
}

void ArrowStar(PaintCanvas& canvas) {
    const sdf::Rotation eighth(Pi / 4);
    PaintArrowShape(canvas, [&](Vec2 p) {
        Vec2 diagonal = eighth(p);
        float straight = sdf::Union(DoubleArrow(p), DoubleArrow({p.y, -p.x}));
        return sdf::Union(straight,
                          sdf::Union(DoubleArrow(diagonal), DoubleArrow({diagonal.y, -diagonal.x})));
    });
}

}  // namespace chainfall::paintings
