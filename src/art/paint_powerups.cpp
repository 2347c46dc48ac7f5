/*
 * Paints two tool pictures and two button backgrounds from distance functions, which are negative
 * inside a shape. Each painter works from back to front, usually shadow, outline, body and gloss,
 * so the order of calls decides what covers what. Arrow and Slot are the shared pieces.
 * Coordinates are fixed, centred on the canvas with y growing downwards, and nothing is kept
 * between calls.
 */
#include "art/paint_powerups.h"

#include <cmath>

#include "art/paint_styles.h"
#include "art/palette.h"

namespace chainfall::game_paintings {

using platform::Color;
using platform::Vec2;

namespace {

// An arrow along y = `y` pointing to `dir` (+1 right, -1 left).
float Arrow(Vec2 p, float y, float dir) {
    const float shaft = sdf::Segment(p, {-0.24f * dir, y}, {0.12f * dir, y}, 0.06f);
    // Multiplying by dir mirrors the head for the left arrow, so one rotation serves both. Any
    // value but +1 or -1 would also stretch it.
    const Vec2 q{(p.x - 0.2f * dir) * dir, p.y - y};
    const float head = sdf::Triangle(sdf::Rotation(-1.5708f)(q), 0.17f);
    return sdf::Union(shaft, head);
}

// Painted on a canvas two units wide, so the button is sharp at the size the bar draws it.
void Slot(PaintCanvas& canvas, Color body, Color rim) {
    auto shape = [](Vec2 p) { return sdf::RoundBox(p, {0.88f, 0.88f}, 0.24f); };
    paint::SoftShadow(canvas, shape, {0, 0.04f}, 0.04f, 0.3f);
    paint::Outline(canvas, shape, 0.05f, rim);
    paint::GradientBody(canvas, shape, body, 0.9f);
    paint::Gloss(canvas, shape, 0.08f, {0, -0.6f}, {0.72f, 0.2f}, 0.35f);
}

}  // namespace

void Swap(PaintCanvas& canvas) {
    auto top = [](Vec2 p) { return Arrow(p, -0.13f, 1); };
    auto bottom = [](Vec2 p) { return Arrow(p, 0.15f, -1); };
    auto both = [&](Vec2 p) { return sdf::Union(top(p), bottom(p)); };
    paint::SoftShadow(canvas, both, {0, 0.035f}, 0.03f, 0.3f);
    paint::Outline(canvas, both, 0.035f, Palette::Ink);
    paint::GradientBody(canvas, top, Palette::Tiles[4], 0.3f);
    paint::GradientBody(canvas, bottom, Palette::Tiles[1], 0.3f);
}

// A ball in the tiles' colours, one wedge each, with a fuse.
void ColorBomb(PaintCanvas& canvas) {
    auto ball = [](Vec2 p) { return sdf::Circle(p - Vec2{0, 0.05f}, 0.32f); };
    auto fuse = [](Vec2 p) { return sdf::Segment(p, {0.16f, -0.27f}, {0.26f, -0.4f}, 0.025f); };
    paint::SoftShadow(canvas, ball, {0, 0.035f}, 0.03f, 0.3f);
    paint::Outline(
        canvas, [&](Vec2 p) { return sdf::Union(ball(p), fuse(p)); }, 0.03f, Palette::Ink);
    canvas.Fill(fuse, Palette::Wood);
    canvas.Fill(ball, [](Vec2 p, float) {
        // The angle is taken about the ball's own centre. Since 6.2832 is slightly more than a
        // full turn, turn stays below 1 and the wedge is 0 to 5; straight down gives 0.75, so
        // wedge 4.
        const float turn = std::atan2(p.y - 0.05f, p.x) / 6.2832f + 0.5f;
        return Palette::Tiles[size_t(turn * 6) % Palette::Tiles.size()];
    });
    paint::Gloss(canvas, ball, 0.05f, {-0.1f, -0.1f}, {0.14f, 0.09f}, 0.65f);
    paint::Sparkle(canvas, {0.28f, -0.42f}, 0.06f, 1);
}

void PowerupSlot(PaintCanvas& canvas) {
    Slot(canvas, Palette::Panel, Palette::PanelBorder);
}

// Grey, with a padlock where the tool would be.
void PowerupSlotLocked(PaintCanvas& canvas) {
    Slot(canvas, Palette::StarOff, Palette::Ink);
    // The ring is cut at y = -0.04 and the body starts at -0.08, so the body, painted later, hides
    // the cut ends.
    auto shackle = [](Vec2 p) {
        return sdf::Intersect(std::abs(sdf::Circle(p - Vec2{0, -0.12f}, 0.26f)) - 0.07f, p.y + 0.04f);
    };
    auto body = [](Vec2 p) { return sdf::RoundBox(p - Vec2{0, 0.2f}, {0.36f, 0.28f}, 0.08f); };
    auto lock = [&](Vec2 p) { return sdf::Union(shackle(p), body(p)); };
    paint::Outline(canvas, lock, 0.06f, Palette::Ink);
    paint::GradientBody(canvas, shackle, Palette::Metal, 0.4f);
    paint::GradientBody(canvas, body, Palette::Gold, 0.4f);
    canvas.Fill([](Vec2 p) { return sdf::Circle(p - Vec2{0, 0.18f}, 0.07f); }, Palette::Ink);
}

}  // namespace chainfall::game_paintings
