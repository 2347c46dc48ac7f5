/*
 * Paints the creature from back to front: floor shadow, one outline, limbs, sprout, body, then the
 * face. Body, Limbs and Sprout are signed distances used twice, joined for the outline and alone
 * for their own colours, so a change to one moves both.
 */
#include <cmath>

#include "art/paint_styles.h"
#include "art/palette.h"
#include "art/sprite_paintings.h"

namespace chainfall::paintings {

using paint::Darken;
using paint::WithAlpha;
using platform::Color;
using platform::Vec2;

namespace {

// A round, soft little creature with a leaf on its head, drawn in a 2 x 2.4 sprite.
constexpr Color Skin = Color::Rgb(0xFFA654);

float Body(Vec2 p) {
    return sdf::Ellipse(p - Vec2{0, 0.22f}, {0.76f, 0.78f});
}

float Limbs(Vec2 p) {
    float feet = std::min(sdf::Ellipse(p - Vec2{-0.36f, 0.98f}, {0.24f, 0.13f}),
                          sdf::Ellipse(p - Vec2{0.36f, 0.98f}, {0.24f, 0.13f}));
    // Static, so the rotations are built once and not for each pixel; the opposite angles mirror
    // the arms.
    static const sdf::Rotation left(0.6f), right(-0.6f);
    float arms = std::min(sdf::Ellipse(left(p - Vec2{-0.76f, 0.36f}), {0.16f, 0.1f}),
                          sdf::Ellipse(right(p - Vec2{0.76f, 0.36f}), {0.16f, 0.1f}));
    return std::min(feet, arms);
}

float Sprout(Vec2 p) {
    float stem = sdf::Segment(p, {0, -0.52f}, {0.04f, -0.7f}, 0.03f);
    static const sdf::Rotation tilt(-0.45f);
    float leaf = sdf::Ellipse(tilt(p - Vec2{0.18f, -0.76f}), {0.17f, 0.07f});
    return std::min(stem, leaf);
}

// Dark oval first, then a smaller iris set 0.03 lower, then two sparkles. The box must hold the
// whole oval, as pixels outside it are not painted.
void Eye(PaintCanvas& canvas, Vec2 centre) {
    PaintBox box = PaintBox::Around(centre, 0.22f, 0.26f);
    canvas.Fill([&](Vec2 p) { return sdf::Ellipse(p - centre, {0.13f, 0.17f}); }, Palette::Ink, 0, box);
    canvas.Fill(
        [&](Vec2 p) {
            return sdf::Ellipse(p - centre - Vec2{0, 0.03f}, {0.06f, 0.07f});
        },
        Darken(Palette::Tiles[1], 0.2f), 0, box);
    paint::Sparkle(canvas, centre + Vec2{-0.045f, -0.07f}, 0.045f, 1);
    paint::Sparkle(canvas, centre + Vec2{0.05f, 0.06f}, 0.02f, 0.9f);
}

}  // namespace

void Character(PaintCanvas& canvas) {
    // Joined so that the outline runs round the whole figure and not between its parts.
    auto whole = [](Vec2 p) { return std::min(std::min(Body(p), Limbs(p)), Sprout(p)); };
    paint::SoftShadow(
        canvas,
        [](Vec2 p) {
            return sdf::Ellipse(p - Vec2{0, 1.1f}, {0.7f, 0.07f});
        },
        {}, 0, 0.25f);
    paint::Outline(canvas, whole, 0.04f, Darken(Skin, 0.6f));
    paint::GradientBody(canvas, Limbs, Darken(Skin, 0.12f), 0.9f);
    paint::GradientBody(canvas, Sprout, Palette::Leaf, 0.2f);
    // Painted after the limbs and sprout to cover their inner ends: the stem starts at y = -0.52,
    // below the body's top at -0.56.
    paint::GradientBody(canvas, Body, Skin, 0.8f);
    paint::Gloss(canvas, Body, 0.08f, {-0.25f, -0.3f}, {0.3f, 0.16f}, 0.45f);
    Eye(canvas, {-0.24f, 0.1f});
    Eye(canvas, {0.24f, 0.1f});
    for (float x : {-0.48f, 0.48f}) {
        Vec2 cheek{x, 0.34f};
        canvas.Fill(
            [&](Vec2 p) {
                return sdf::Ellipse(p - cheek, {0.11f, 0.06f});
            },
            WithAlpha(Palette::Tiles[5], 0.55f), 0.03f, PaintBox::Around(cheek, 0.2f, 0.15f));
    }
    auto smile = [](Vec2 p) {
        // A ring 0.044 thick, of which the next line keeps the part below y = 0.26, leaving an arc
        // that curves up at its ends.
        float arc = std::fabs(sdf::Circle(p - Vec2{0, 0.24f}, 0.13f)) - 0.022f;
        return sdf::Intersect(arc, 0.26f - p.y);
    };
    canvas.Fill(smile, Palette::Ink, 0, PaintBox::Around({0, 0.32f}, 0.2f, 0.12f));
}

}  // namespace chainfall::paintings
