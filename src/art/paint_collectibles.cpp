/*
 * Paints the cake, the cupcake and the donut from signed distances, each in the order shadow,
 * outline, body, topping and small details. Outlines of the cake and cupcake go round the body and
 * topping together, so no dark line parts them. Cherry is the shared last touch of those two and
 * is painted over whatever lies beneath it.
 */
#include <array>
#include <cmath>

#include "art/paint_styles.h"
#include "art/palette.h"
#include "art/sprite_paintings.h"

namespace chainfall::paintings {

using paint::Darken;
using paint::Lighten;
using platform::Color;
using platform::Vec2;

namespace {

constexpr Color Sponge = Color::Rgb(0xF4C27A);
constexpr Color Cream = Color::Rgb(0xFFF3F8);
constexpr Color Strawberry = Color::Rgb(0xF23B4C);
constexpr Color Icing = Color::Rgb(0xFF83BE);
constexpr Color Dough = Color::Rgb(0xE0A062);

// The sizes all follow the radius except the outline's width, so a small cherry has a relatively
// thicker line.
void Cherry(PaintCanvas& canvas, Vec2 centre, float radius) {
    auto berry = [&](Vec2 p) { return sdf::Circle(p - centre, radius); };
    PaintBox box = PaintBox::Around(centre, radius * 2, radius * 2);
    paint::Outline(canvas, berry, 0.02f, Darken(Strawberry, 0.55f), box);
    paint::GradientBody(canvas, berry, Strawberry, radius, box);
    paint::Sparkle(canvas, centre - Vec2{radius * 0.35f, radius * 0.35f}, radius * 0.28f);
}

}  // namespace

void Cake(PaintCanvas& canvas) {
    auto body = [](Vec2 p) { return sdf::RoundBox(p - Vec2{0, 0.12f}, {0.37f, 0.23f}, 0.08f); };
    auto cream = [&](Vec2 p) {
        float top = sdf::Ellipse(p - Vec2{0, -0.1f}, {0.38f, 0.11f});
        float drips = 1e9f;
        // Drips reach slightly lower away from the middle: the end point is y = 0.0248 at x = 0.12
        // and 0.0312 at x = 0.28.
        for (float x : {-0.26f, -0.08f, 0.12f, 0.28f})
            drips = std::min(drips, sdf::Segment(p, {x, -0.08f}, {x, 0.02f + 0.04f * std::fabs(x)}, 0.045f));
        // Only the drips are cut to the body, so they stay on its face while the top may overhang
        // it; the small blend radius rounds the joins.
        return sdf::SmoothUnion(top, sdf::Intersect(drips, body(p)), 0.03f);
    };
    // A band from y = 0.125 to 0.195, cut to the body's sides.
    auto jamLayer = [&](Vec2 p) { return sdf::Intersect(body(p), std::fabs(p.y - 0.16f) - 0.035f); };
    paint::SoftShadow(canvas, body, {0, 0.035f}, 0.03f, 0.3f);
    paint::Outline(
        canvas, [&](Vec2 p) { return sdf::Union(body(p), cream(p)); }, 0.03f, Darken(Sponge, 0.6f));
    paint::GradientBody(canvas, body, Sponge, 0.3f);
    canvas.Fill(jamLayer, Strawberry);
    paint::GradientBody(canvas, cream, Cream, 0.2f);
    Cherry(canvas, {0, -0.26f}, 0.1f);
}

void Cupcake(PaintCanvas& canvas) {
    auto wrapper = [](Vec2 p) {
        // Half the width: 0.3 at y = 0.05 and 0.22 at y = 0.4, the wrapper's bottom.
        float taper = 0.3f - 0.08f * (p.y - 0.05f) / 0.35f;  // narrower towards the bottom
        return sdf::Intersect(std::fabs(p.x) - taper, std::fabs(p.y - 0.22f) - 0.18f);
    };
    // Three tiers, each narrower and higher than the last, blended into one swirl. The lowest
    // reaches y = 0.13 and hides the wrapper's top edge at 0.04.
    auto frosting = [](Vec2 p) {
        float d = sdf::Ellipse(p - Vec2{0, 0.0f}, {0.38f, 0.13f});
        d = sdf::SmoothUnion(d, sdf::Ellipse(p - Vec2{0, -0.13f}, {0.28f, 0.11f}), 0.05f);
        return sdf::SmoothUnion(d, sdf::Circle(p - Vec2{0, -0.24f}, 0.1f), 0.05f);
    };
    constexpr Color paper = Color::Rgb(0x5EC4F0);
    paint::SoftShadow(canvas, wrapper, {0, 0.035f}, 0.03f, 0.3f);
    paint::Outline(
        canvas, [&](Vec2 p) { return sdf::Union(wrapper(p), frosting(p)); }, 0.03f, Palette::Ink);
    canvas.Fill(wrapper, [paper](Vec2 p, float) {
        // The offset keeps fmod's argument positive on the left half. Each 0.12 period starts with
        // a dark pleat 0.054 wide.
        float stripe = std::fmod(p.x + 10.02f, 0.12f) / 0.12f;
        return stripe < 0.45f ? Darken(paper, 0.18f) : paper;
    });
    paint::GradientBody(canvas, frosting, Icing, 0.25f);
    paint::Gloss(canvas, frosting, 0.04f, {-0.1f, -0.16f}, {0.16f, 0.06f}, 0.5f);
    Cherry(canvas, {0.02f, -0.36f}, 0.08f);
}

void Donut(PaintCanvas& canvas) {
    // A ring from radius 0.09 to 0.41: the distance to a circle of 0.25, thickened by 0.16 both
    // ways.
    auto dough = [](Vec2 p) { return std::fabs(sdf::Circle(p, 0.25f)) - 0.16f; };
    auto icing = [](Vec2 p) {
        // Nine whole waves fit round the ring, so the edge meets itself where atan2 jumps from pi
        // to -pi. The icing's half-width swings between 0.097 and 0.133, within the dough's 0.16.
        float wave = 0.018f * std::sin(std::atan2(p.y, p.x) * 9);
        return std::fabs(sdf::Circle(p, 0.25f)) - 0.115f + wave;
    };
    paint::SoftShadow(canvas, dough, {0, 0.035f}, 0.03f, 0.3f);
    paint::Outline(canvas, dough, 0.03f, Darken(Dough, 0.6f));
    paint::GradientBody(canvas, dough, Dough, 0.4f);
    paint::GradientBody(canvas, icing, Icing, 0.4f);
    static constexpr std::array<Color, 3> colours = {Color::Rgb(0xFFE34D), Color::Rgb(0x5EC4F0),
                                                     Color::Rgb(0xFFFFFF)};
    for (int i = 0; i < 10; ++i) {
        // Ten steps of 0.628 make nearly a full turn, so the sprinkles spread evenly, in turn on
        // an outer and an inner circle.
        float angle = i * 0.628f + 0.3f;
        float radius = i % 2 ? 0.21f : 0.3f;
        Vec2 at = Vec2{std::cos(angle), std::sin(angle)} * radius;
        // Turning three times as fast as the position gives the sprinkles varied directions.
        // Half-length 0.025 plus thickness 0.014 stays inside the 0.05 box.
        Vec2 along = Vec2{std::cos(angle * 3), std::sin(angle * 3)} * 0.025f;
        canvas.Fill([&](Vec2 p) { return sdf::Segment(p, at - along, at + along, 0.014f); },
                    colours[size_t(i % 3)], 0, PaintBox::Around(at, 0.05f, 0.05f));
    }
    paint::Gloss(canvas, icing, 0.02f, {-0.12f, -0.22f}, {0.14f, 0.07f}, 0.55f);
}

}  // namespace chainfall::paintings
