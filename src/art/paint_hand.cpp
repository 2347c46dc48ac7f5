#include "art/paint_styles.h"
#include "art/palette.h"
#include "art/sprite_paintings.h"

namespace chainfall::paintings {

using platform::Color;
using platform::Vec2;

// A pointing hand whose fingertip is the sprite's top-left corner region, so that the tip,
// not the palm, sits on the cell the demonstration points at.
void Hand(PaintCanvas& canvas) {
    auto finger = [](Vec2 p) { return sdf::Segment(p, {-0.3f, -0.42f}, {-0.22f, -0.02f}, 0.1f); };
    auto palm = [](Vec2 p) { return sdf::RoundBox(p - Vec2{0.02f, 0.22f}, {0.28f, 0.26f}, 0.16f); };
    auto knuckles = [](Vec2 p) {
        float a = sdf::Circle(p - Vec2{-0.02f, 0.0f}, 0.11f);
        float b = sdf::Circle(p - Vec2{0.16f, 0.03f}, 0.1f);
        return sdf::Union(a, b);
    };
    auto thumb = [](Vec2 p) { return sdf::Segment(p, {-0.3f, 0.3f}, {-0.4f, 0.12f}, 0.08f); };
    auto whole = [&](Vec2 p) {
        return sdf::SmoothUnion(sdf::SmoothUnion(finger(p), palm(p), 0.06f),
                                sdf::Union(knuckles(p), thumb(p)), 0.05f);
    };
    constexpr Color skin = Color::Rgb(0xFFD9B8);
    paint::SoftShadow(canvas, whole, {0.03f, 0.05f}, 0.04f, 0.4f);
    paint::Outline(canvas, whole, 0.045f, Palette::Ink);
    paint::GradientBody(canvas, whole, skin, 0.5f);
    // A crease between finger and palm reads as a hand at board size.
    canvas.Fill(
        [](Vec2 p) {
            return sdf::Segment(p, {-0.16f, 0.04f}, {0.1f, 0.1f}, 0.012f);
        },
        paint::Darken(skin, 0.35f));
}

}  // namespace chainfall::paintings
