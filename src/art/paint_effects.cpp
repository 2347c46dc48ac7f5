// The pieces the board's effects are made of. All are painted white or light grey so that an
// effect tints them with the colour of what broke.

#include <cmath>

#include "art/paint_styles.h"
#include "art/palette.h"
#include "art/sprite_paintings.h"

namespace chainfall::paintings {

using platform::Color;
using platform::Vec2;

void SparkleStar(PaintCanvas& canvas) {
    auto star = [](Vec2 p) {
        return sdf::SmoothUnion(sdf::Rhombus(p, {0.07f, 0.46f}), sdf::Rhombus(p, {0.46f, 0.07f}), 0.05f);
    };
    canvas.Fill([](Vec2 p) { return sdf::Circle(p, 0.3f); },
                [](Vec2 p, float) {
                    return Color{1, 1, 1, 0.45f * paint::Clamp01(1 - p.Length() / 0.3f)};
                });
    canvas.Fill(star, Color::White());
}

// A chip of a broken tile: a lit facet over a shaded one, so a tint still reads as a solid piece.
void Shard(PaintCanvas& canvas) {
    const sdf::Rotation tilt(0.35f);
    auto chip = [&](Vec2 p) { return sdf::Rhombus(tilt(p), {0.44f, 0.3f}) - 0.02f; };
    auto lit = [&](Vec2 p) { return sdf::Intersect(chip(p) + 0.08f, tilt(p).y + 0.02f); };
    paint::Outline(canvas, chip, 0.035f, Color::Grey(0.35f));
    canvas.Fill(chip, Color::Grey(0.78f));
    canvas.Fill(lit, Color::White());
}

void Ring(PaintCanvas& canvas) {
    auto ring = [](Vec2 p) { return std::fabs(sdf::Circle(p, 0.4f)) - 0.035f; };
    canvas.Fill(ring, Color{1, 1, 1, 0.4f}, 0.06f);
    canvas.Fill(ring, Color::White());
}

// The light behind a linked tile: it fills the cell and spills a little past it.
void SelectGlow(PaintCanvas& canvas) {
    auto glow = [](Vec2 p) { return sdf::RoundBox(p, {0.52f, 0.52f}, 0.22f); };
    canvas.Fill(
        glow,
        [&](Vec2 p, float) {
            return Color{1, 1, 1, 0.95f * paint::SmoothStep(0.1f, -0.12f, glow(p))};
        },
        0.1f);
}

// A streak of light along y, brightest on its axis and fading towards both ends.
void Beam(PaintCanvas& canvas) {
    const Vec2 half = canvas.Size() * 0.5f;
    canvas.Fill([&](Vec2 p) { return sdf::RoundBox(p, half, half.x); },
                [&](Vec2 p, float) {
                    const float across = paint::Clamp01(1 - std::fabs(p.x) / half.x);
                    const float along = paint::Clamp01(1 - std::fabs(p.y) / half.y);
                    const float core = paint::SmoothStep(0.72f, 0.9f, across);
                    const float alpha =
                        (0.55f * across * across + 0.45f * core) * paint::SmoothStep(0, 0.35f, along);
                    return Color{1, 1, 1, alpha};
                });
}

}  // namespace chainfall::paintings
