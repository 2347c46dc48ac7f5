/*
 * Paints single pictures from shapes given as distance functions, negative inside, around the
 * canvas centre with y growing downwards. Each picture is laid down back to front, so the order of
 * the calls decides what covers what. Joined shapes usually feed the shadow and outline, and their
 * parts are then filled one by one on top.
 */
#include "art/game_art_paintings.h"

#include <array>

#include "art/paint_styles.h"
#include "art/palette.h"
#include "art/sprite_paintings.h"

namespace chainfall::game_paintings {

using platform::Color;
using platform::Vec2;

void Crusher(PaintCanvas& canvas) {
    const sdf::Rotation turn(-0.6f);
    // Head and handle go through the same turn, so they tilt as one piece.
    auto head = [&](Vec2 p) { return sdf::RoundBox(turn(p) - Vec2{0, -0.18f}, {0.3f, 0.13f}, 0.05f); };
    auto handle = [&](Vec2 p) { return sdf::RoundBox(turn(p) - Vec2{0, 0.14f}, {0.055f, 0.26f}, 0.04f); };
    // Joined, so the outline runs round the whole and not between the parts.
    auto whole = [&](Vec2 p) { return sdf::Union(head(p), handle(p)); };
    paint::SoftShadow(canvas, whole, {0, 0.035f}, 0.03f, 0.3f);
    paint::Outline(canvas, whole, 0.035f, Palette::Ink);
    paint::GradientBody(canvas, handle, Palette::Wood, 0.4f);
    // After the handle, so the head covers the place where they meet.
    paint::GradientBody(canvas, head, Palette::Metal, 0.3f);
    paint::Gloss(canvas, head, 0.03f, {-0.08f, -0.25f}, {0.18f, 0.05f}, 0.6f);
}

void Bomb(PaintCanvas& canvas) {
    auto ball = [](Vec2 p) { return sdf::Circle(p - Vec2{0, 0.06f}, 0.31f); };
    auto cap = [](Vec2 p) { return sdf::RoundBox(p - Vec2{0.13f, -0.25f}, {0.08f, 0.06f}, 0.02f); };
    auto fuse = [](Vec2 p) { return sdf::Segment(p, {0.17f, -0.3f}, {0.27f, -0.4f}, 0.025f); };
    auto body = [&](Vec2 p) { return sdf::Union(ball(p), cap(p)); };
    paint::SoftShadow(canvas, body, {0, 0.035f}, 0.03f, 0.3f);
    // The fuse joins in for the outline only; the shadow above is cast by ball and cap.
    paint::Outline(
        canvas, [&](Vec2 p) { return sdf::Union(body(p), fuse(p)); }, 0.03f, Palette::Ink);
    canvas.Fill(fuse, Palette::Wood);
    paint::GradientBody(canvas, cap, Palette::Metal, 0.1f);
    paint::GradientBody(canvas, ball, Color::Rgb(0x4A4560), 0.35f);
    paint::Gloss(canvas, ball, 0.05f, {-0.1f, -0.08f}, {0.12f, 0.08f}, 0.6f);
    paint::Sparkle(canvas, {0.29f, -0.42f}, 0.06f, 1);
    paint::Sparkle(canvas, {0.29f, -0.42f}, 0.11f, 0.5f);
}

void SelectionLine(PaintCanvas& canvas) {
    const Vec2 size = canvas.Size();
    // Leaves two pixels free on either side, room for the soft edge.
    const float half = size.x / 2 - 2 * canvas.PixelSize();
    // Round ends past both cell centres, so pieces meet without a gap at each turn.
    auto bar = [&](Vec2 p) { return sdf::Segment(p, {0, -size.y / 2 + half}, {0, -half}, half); };
    canvas.Fill(bar, Color{1, 1, 1, 0.85f}, canvas.PixelSize());
    // Adding to a distance shrinks the shape: this brighter core keeps 0.45 of the bar's half
    // width.
    canvas.Fill([&](Vec2 p) { return bar(p) + half * 0.55f; }, Color{1, 1, 1, 1});
}

namespace {

// A tile of the game, shrunk into the icon at centre with the given scale.
void IconTile(PaintCanvas& canvas, int colorIndex, Vec2 centre, float scale) {
    // Dividing the point by scale shrinks the tile, but also stretches its distances; multiplying
    // by scale brings them back to canvas units, which the outline and rim widths below are given
    // in.
    auto shape = [&](Vec2 p) { return paintings::TileShape(colorIndex, (p - centre) * (1 / scale)) * scale; };
    paint::GlossyLook look;
    // Thickened by 1.4 beyond plain scaling, so the outline is heavier in proportion on these
    // small tiles.
    look.Outline *= scale * 1.4f;
    look.Drop *= scale;
    look.HalfHeight *= scale;
    look.GlossCentre = centre + look.GlossCentre * scale;
    look.GlossRadii = look.GlossRadii * scale;
    look.Box = PaintBox::Around(centre, 0.6f * scale, 0.6f * scale);
    // The body's gradient is measured from the canvas centre; shift it with the tile.
    paint::SoftShadow(canvas, shape, {0, look.Drop}, look.Outline, 0.3f, look.Box);
    paint::Outline(canvas, shape, look.Outline, paint::Darken(Palette::Tiles[size_t(colorIndex)], 0.5f),
                   look.Box);
    canvas.Fill(
        shape,
        [&](Vec2 p, float d) {
            const Color base = Palette::Tiles[size_t(colorIndex)];
            // Runs from -1 above the centre to 1 below. At scale 0.36 the ends are reached 0.151
            // units away; the upper half lightens and the lower darkens, both starting from the
            // plain colour.
            const float t = std::clamp((p.y - centre.y) / (0.42f * scale), -1.f, 1.f);
            const Color c = t < 0 ? paint::Mix(base, paint::Lighten(base, 0.35f), -t)
                                  : paint::Mix(base, paint::Darken(base, 0.22f), t);
            // -d is the depth inside the edge: the darker rim fades into the gradient over the
            // first 0.07 * scale units.
            return paint::Mix(paint::Darken(base, 0.18f), c, paint::SmoothStep(0, 0.07f * scale, -d));
        },
        0, look.Box);
    paint::Gloss(canvas, shape, 0.06f * scale, look.GlossCentre, look.GlossRadii, look.GlossAlpha, look.Box);
}

}  // namespace

// Meant for a canvas one unit on each side: p.y + 0.5 then takes the sky from 0 at the top to 1 at
// the bottom.
void Icon(PaintCanvas& canvas) {
    auto back = [](Vec2 p) { return sdf::RoundBox(p, {0.47f, 0.47f}, 0.16f); };
    canvas.Fill(back,
                [](Vec2 p, float) { return paint::Mix(Palette::SkyTop, Palette::SkyBottom, p.y + 0.5f); });
    // A ring just inside the edge: it covers the depths from 0.005 to 0.035, a band 0.03 wide.
    canvas.Fill([&](Vec2 p) { return std::fabs(back(p) + 0.02f) - 0.015f; }, Color{1, 1, 1, 0.6f});
    const std::array<Vec2, 3> chain = {Vec2{-0.25f, 0.24f}, Vec2{0.0f, 0.0f}, Vec2{0.25f, -0.24f}};
    auto line = [&](Vec2 p) {
        return sdf::Union(sdf::Segment(p, chain[0], chain[1], 0.05f),
                          sdf::Segment(p, chain[1], chain[2], 0.05f));
    };
    // Drawn before the tiles, so they hide the line's ends and its bend.
    canvas.Fill(line, Color{1, 1, 1, 0.9f});
    for (const Vec2& c : chain) IconTile(canvas, 0, c, 0.36f);
}

}  // namespace chainfall::game_paintings
