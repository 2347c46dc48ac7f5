#pragma once

// The few layered looks every painting is built from: a soft drop shadow, a dark outline, a
// body shaded lighter at the top and darker at the rim, and a glossy highlight in the upper
// part. A shape is any callable Vec2 -> signed distance.

#include "art/color_math.h"
#include "art/paint_canvas.h"
#include "art/sdf.h"

namespace chainfall::paint {

using platform::Vec2;

struct GlossyLook {
    float Outline = 0.035f;    // width of the dark rim outside the shape
    float Drop = 0.035f;       // how far the shadow falls below the shape
    float HalfHeight = 0.42f;  // vertical reach of the body's gradient
    Vec2 GlossCentre{-0.06f, -0.2f};
    Vec2 GlossRadii{0.3f, 0.16f};
    float GlossAlpha = 0.55f;
    PaintBox Box;
};

template <class Shape>
void SoftShadow(PaintCanvas& canvas, Shape&& shape, Vec2 offset, float grow, float alpha, PaintBox box = {}) {
    canvas.Fill([&](Vec2 p) { return shape(p - offset) - grow; }, Color{0.12f, 0.06f, 0.2f, alpha}, 0.03f,
                box);
}

template <class Shape>
void Outline(PaintCanvas& canvas, Shape&& shape, float width, Color color, PaintBox box = {}) {
    canvas.Fill([&](Vec2 p) { return shape(p) - width; }, color, 0, box);
}

template <class Shape>
void GradientBody(PaintCanvas& canvas, Shape&& shape, Color base, float halfHeight, PaintBox box = {}) {
    Color top = Lighten(base, 0.35f), bottom = Darken(base, 0.22f), rim = Darken(base, 0.18f);
    canvas.Fill(
        shape,
        [&](Vec2 p, float d) {
            float t = std::clamp(p.y / halfHeight, -1.f, 1.f);
            Color c = t < 0 ? Mix(base, top, -t) : Mix(base, bottom, t);
            return Mix(rim, c, SmoothStep(0, 0.07f, -d));
        },
        0, box);
}

template <class Shape>
void Gloss(PaintCanvas& canvas, Shape&& shape, float inset, Vec2 centre, Vec2 radii, float alpha,
           PaintBox box = {}) {
    canvas.Fill([&](Vec2 p) { return sdf::Intersect(shape(p) + inset, sdf::Ellipse(p - centre, radii)); },
                [&](Vec2 p, float) {
                    float fade = Clamp01((p.y - (centre.y - radii.y)) / (2 * radii.y));
                    return Color{1, 1, 1, alpha * (1 - 0.75f * fade)};
                },
                0.01f, box);
}

template <class Shape>
void Glossy(PaintCanvas& canvas, Shape&& shape, Color base, const GlossyLook& look = {}) {
    if (look.Drop > 0) SoftShadow(canvas, shape, {0, look.Drop}, look.Outline, 0.3f, look.Box);
    if (look.Outline > 0) Outline(canvas, shape, look.Outline, Darken(base, 0.5f), look.Box);
    GradientBody(canvas, shape, base, look.HalfHeight, look.Box);
    Gloss(canvas, shape, 0.06f, look.GlossCentre, look.GlossRadii, look.GlossAlpha, look.Box);
}

// A round bead of light: small sparkles on stars, tiles and sweets.
inline void Sparkle(PaintCanvas& canvas, Vec2 centre, float radius, float alpha = 0.9f) {
    canvas.Fill([&](Vec2 p) { return sdf::Circle(p - centre, radius); }, Color{1, 1, 1, alpha}, radius * 0.4f,
                PaintBox::Around(centre, radius * 2, radius * 2));
}

}  // namespace chainfall::paint
