/*
 * Paints the interface's small symbols and its stretchable plates. Symbols use fixed sizes around
 * the centre, while panel, button and bars derive their shapes from half the canvas, so one
 * function serves any width. A picture is built up in layers, shadow and outline before the body
 * and highlights last, and the same distance function is handed to each layer so that they stay
 * aligned.
 */
#include <cmath>

#include "art/paint_styles.h"
#include "art/palette.h"
#include "art/sprite_paintings.h"

namespace chainfall::paintings {

using paint::Darken;
using paint::Lighten;
using paint::WithAlpha;
using platform::Color;
using platform::Vec2;

namespace {

float StarShape(Vec2 p) {
    // Subtracting 0.03 rounds the points and grows the star by as much.
    return sdf::Star5(p - Vec2{0, 0.03f}, 0.44f, 0.5f) - 0.03f;
}

float TickShape(Vec2 p) {
    // Both strokes share the point (-0.06, 0.15) and one thickness, so they join in a rounded
    // corner.
    return sdf::Union(sdf::Segment(p, {-0.2f, 0.0f}, {-0.06f, 0.15f}, 0.065f),
                      sdf::Segment(p, {-0.06f, 0.15f}, {0.22f, -0.17f}, 0.065f));
}

}  // namespace

void DownArrow(PaintCanvas& canvas) {
    auto arrow = [](Vec2 p) {
        float shaft = sdf::Segment(p, {0, -0.2f}, {0, 0.02f}, 0.065f);
        float head = sdf::Triangle(sdf::Up(p - Vec2{0, 0.1f}), 0.17f) - 0.02f;  // flipped: apex down
        return sdf::Union(shaft, head);
    };
    paint::GlossyLook look;
    look.HalfHeight = 0.25f;
    look.GlossCentre = {-0.02f, -0.18f};
    look.GlossRadii = {0.05f, 0.08f};
    paint::Glossy(canvas, arrow, Palette::Tick, look);
}

// Painted across a cell and a half, so the knife reads at a glance as it sweeps the board.
void Knife(PaintCanvas& canvas) {
    constexpr float k = 1.6f;            // the sprite's side in cells; the shapes below are for one cell
    const sdf::Rotation turn(-0.7854f);  // blade towards the top right
    auto handle = [&](Vec2 p) {
        // Dividing the point by k enlarges the shape, and multiplying the distance by k keeps
        // outline and gradient widths true in canvas units. Guard and blade do the same.
        return k * sdf::RoundBox(turn(p * (1 / k)) - Vec2{-0.27f, 0}, {0.14f, 0.055f}, 0.05f);
    };
    auto guard = [&](Vec2 p) {
        return k * sdf::RoundBox(turn(p * (1 / k)) - Vec2{-0.1f, 0}, {0.025f, 0.095f}, 0.02f);
    };
    auto blade = [&](Vec2 p) {
        Vec2 q = turn(p * (1 / k));
        float bar = sdf::RoundBox(q - Vec2{0.17f, 0}, {0.25f, 0.075f}, 0.01f);
        // The bar's lower side is cut by a large circle centred above it. At x = 0 the circle
        // passes y = 0.075, the bar's own lower edge; at the far end, x = 0.42, it has risen to
        // about -0.07, which leaves a point at the upper corner.
        return k * sdf::Intersect(bar, sdf::Circle(q - Vec2{0.0f, -0.6f}, 0.675f));
    };
    constexpr Color steel = Color::Rgb(0xDDE5EE), wood = Color::Rgb(0xA0612F);
    auto whole = [&](Vec2 p) { return sdf::Union(sdf::Union(handle(p), guard(p)), blade(p)); };
    paint::SoftShadow(canvas, whole, {0, 0.05f}, 0.05f, 0.3f);
    // A single outline around the union keeps dark lines from crossing the knife where its parts
    // meet.
    paint::Outline(canvas, whole, 0.045f, Palette::Ink);
    paint::GradientBody(canvas, blade, steel, 0.45f);
    // Inside the blade but no deeper than 0.04, which is a bright strip along its edge.
    canvas.Fill([&](Vec2 p) { return sdf::Intersect(blade(p), -(blade(p) + 0.04f)); }, Color{1, 1, 1, 0.8f});
    paint::GradientBody(canvas, handle, wood, 0.45f);
    // Painted last so that the guard covers the joint of handle and blade.
    paint::GradientBody(canvas, guard, Darken(Palette::Metal, 0.2f), 0.45f);
}

void Particle(PaintCanvas& canvas) {
    constexpr float radius = 0.15f;
    canvas.Fill([](Vec2 p) { return sdf::Circle(p, radius); },
                [](Vec2 p, float) {
                    float t = paint::Clamp01(1 - p.Length() / radius);
                    // The root keeps the dot bright further out: halfway to the rim alpha is about
                    // 0.71 instead of 0.5, and still 0 at the rim.
                    return Color{1, 1, 1, std::sqrt(t)};
                });
}

void Star(PaintCanvas& canvas, bool earned) {
    if (!earned) {
        paint::Outline(canvas, StarShape, 0.035f, Darken(Palette::StarOff, 0.35f));
        paint::GradientBody(canvas, StarShape, Palette::StarOff, 0.42f);
        return;
    }
    // Left at its defaults and used as a source of measurements, so the earned star shares the
    // outline, drop and gloss of other glossy pieces while choosing its own outline colour.
    paint::GlossyLook look;
    paint::SoftShadow(canvas, StarShape, {0, look.Drop}, look.Outline, 0.3f);
    paint::Outline(canvas, StarShape, look.Outline, Darken(Palette::GoldDark, 0.35f));
    paint::GradientBody(canvas, StarShape, Palette::Gold, look.HalfHeight);
    paint::Gloss(canvas, StarShape, 0.06f, look.GlossCentre, look.GlossRadii, look.GlossAlpha);
    paint::Sparkle(canvas, {-0.12f, -0.16f}, 0.04f);
}

void Tick(PaintCanvas& canvas) {
    paint::SoftShadow(canvas, TickShape, {0, 0.03f}, 0.04f, 0.35f);
    paint::Outline(canvas, TickShape, 0.04f, Color::White());
    paint::GradientBody(canvas, TickShape, Palette::Tick, 0.2f);
}

void Panel(PaintCanvas& canvas) {
    Vec2 half = canvas.Size() * 0.5f;
    // The margins leave room inside the canvas for the 0.07 border and the shadow below.
    auto panel = [half](Vec2 p) { return sdf::RoundBox(p, half - Vec2{0.1f, 0.12f}, 0.32f); };
    paint::SoftShadow(canvas, panel, {0, 0.05f}, 0.02f, 0.35f);
    paint::Outline(canvas, panel, 0.07f, Palette::PanelBorder);
    canvas.Fill(panel, [half](Vec2 p, float) {
        return paint::Mix(Palette::Panel, Darken(Palette::Panel, 0.05f),
                          paint::Clamp01(p.y / half.y * 0.5f + 0.5f));
    });
    // A light line centred 0.06 inside the panel's edge.
    canvas.Fill([&](Vec2 p) { return std::fabs(panel(p) + 0.06f) - 0.015f; }, Color{1, 1, 1, 0.7f});
}

void Button(PaintCanvas& canvas) {
    Vec2 half = canvas.Size() * 0.5f;
    float radius = half.y - 0.08f;
    // The corner radius comes to half.y - 0.1, exactly the box's half height, so the ends are
    // fully round.
    auto pill = [=](Vec2 p) { return sdf::RoundBox(p, half - Vec2{0.06f, 0.1f}, radius - 0.02f); };
    // The same pill 0.07 lower; what shows beneath the upper one looks like the button's
    // thickness.
    auto lip = [&](Vec2 p) { return pill(p - Vec2{0, 0.07f}); };
    paint::SoftShadow(canvas, lip, {0, 0.03f}, 0.02f, 0.35f);
    paint::Outline(
        canvas, [&](Vec2 p) { return sdf::Union(pill(p), lip(p)); }, 0.035f,
        Darken(Palette::ButtonLip, 0.4f));
    canvas.Fill(lip, Palette::ButtonLip);
    paint::GradientBody(canvas, pill, Palette::Button, half.y);
    // Scaled from the canvas, so the highlight keeps its proportions on wide and narrow buttons.
    paint::Gloss(canvas, pill, 0.05f, {0, -half.y * 0.45f}, {half.x * 0.85f, half.y * 0.3f}, 0.45f);
}

void BarBack(PaintCanvas& canvas) {
    Vec2 half = canvas.Size() * 0.5f;
    auto bar = [half](Vec2 p) { return sdf::RoundBox(p, half - Vec2{0.03f, 0.03f}, half.y - 0.03f); };
    canvas.Fill(bar, Palette::BarBack);
    // Using p.y as the second shape keeps the upper half, where it is negative, so the rim is dark
    // along the top and the bar looks sunken.
    canvas.Fill([&](Vec2 p) { return sdf::Intersect(std::fabs(bar(p)) - 0.012f, p.y); },
                WithAlpha(Palette::Ink, 0.3f));
}

void BarFill(PaintCanvas& canvas) {
    Vec2 half = canvas.Size() * 0.5f;
    // Inset by 0.07 against 0.03 in BarBack, so on equal canvases 0.04 of the back stays visible
    // around the fill.
    auto bar = [half](Vec2 p) { return sdf::RoundBox(p, half - Vec2{0.07f, 0.07f}, half.y - 0.07f); };
    paint::GradientBody(canvas, bar, Palette::BarFill, half.y);
    paint::Gloss(canvas, bar, 0.03f, {0, -half.y * 0.35f}, {half.x * 0.95f, half.y * 0.25f}, 0.55f);
}

}  // namespace chainfall::paintings
