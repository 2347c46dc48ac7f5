// The rewards' pieces: the lucky wheel with its pointer, the gift box, the day cards of the daily
// reward and an icon for each powerup, in the glossy, outlined look of the rest of the game.

#include <cmath>
#include <numbers>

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

constexpr float Pi = std::numbers::pi_v<float>;
constexpr Color Rim = Color::Rgb(0xF5B335);
constexpr Color Hammer = Color::Rgb(0xB07040);
constexpr Color BombBody = Color::Rgb(0x3D3B5C);
constexpr Color PointerRed = Color::Rgb(0xE8304A);
constexpr Color FaceBlue = Color::Rgb(0x5B4BC4);

// Which of the eight slices p falls in; slice 0 is centred straight up.
int Slice(Vec2 p) {
    const float angle = std::atan2(p.x, -p.y);  // 0 at the top, clockwise
    // Adding a half before rounding down picks the nearest slice centre, so each slice reaches an
    // eighth of a half-turn to either side. Straight right is 2 + 0.5, which gives slice 2.
    const int slice = int(std::floor(angle / (Pi / 4) + 0.5f));
    // Angles left of the top are negative, and the remainder of a negative number is negative in
    // C++, so 8 is added before the second remainder. Straight left gives -2 and becomes slice 6.
    return (slice % 8 + 8) % 8;
}

// The round plate behind the icons, painted before their glyphs. Its radius is in fixed units:
// with 0.42 and the 0.035 outline it needs about 0.455 on each side of the centre.
void Badge(PaintCanvas& canvas, float radius, Color base) {
    auto disc = [radius](Vec2 p) { return sdf::Circle(p, radius); };
    paint::SoftShadow(canvas, disc, {0, 0.03f}, 0.01f, 0.3f);
    paint::Outline(canvas, disc, 0.035f, Darken(base, 0.5f));
    paint::GradientBody(canvas, disc, base, radius);
}

}  // namespace

// Round all over, so that it looks the same at every angle: the prizes and pegs that ride on it
// are what show it turning.
void Wheel(PaintCanvas& canvas) {
    // The gold rim is the 0.22 between the two radii. The hub has a fixed radius of 0.24, so the
    // canvas must be wider than 1.04 for any of the face to show around it.
    const float outer = canvas.Size().x * 0.5f - 0.06f, inner = outer - 0.22f;
    auto rim = [=](Vec2 p) { return sdf::Circle(p, outer); };
    auto face = [=](Vec2 p) { return sdf::Circle(p, inner); };
    // The absolute value turns a circle into a ring, here 0.04 thick and at 62% of the face's
    // radius, so it follows the wheel's size.
    auto ring = [=](Vec2 p) { return std::fabs(sdf::Circle(p, inner * 0.62f)) - 0.02f; };
    paint::SoftShadow(canvas, rim, {0, 0.05f}, 0.02f, 0.35f);
    paint::Outline(canvas, rim, 0.05f, Darken(Rim, 0.5f));
    paint::GradientBody(canvas, rim, Rim, outer);
    paint::Outline(canvas, face, 0.03f, Darken(Rim, 0.45f));
    canvas.Fill(face, [inner](Vec2 p, float) {
        // The colour depends only on the distance from the centre, light in the middle and full
        // blue at the edge. The limit of 1 stops the mix from running past FaceBlue in pixels just
        // outside the face.
        const float t = std::min(std::sqrt(p.x * p.x + p.y * p.y) / inner, 1.f);
        return paint::Mix(Lighten(FaceBlue, 0.3f), FaceBlue, t);
    });
    canvas.Fill(ring, WithAlpha(Color::White(), 0.5f));
    auto hub = [](Vec2 p) { return sdf::Circle(p, 0.24f); };
    paint::Outline(canvas, hub, 0.04f, Darken(Rim, 0.5f));
    paint::GradientBody(canvas, hub, Rim, 0.24f);
    // The gloss is painted after the hub and the ring, so it passes over them where they overlap;
    // its low alpha keeps them readable.
    paint::Gloss(canvas, face, 0.08f, {0, -inner * 0.5f}, {inner * 0.6f, inner * 0.25f}, 0.18f);
}

void WheelPeg(PaintCanvas& canvas) {
    auto peg = [](Vec2 p) { return sdf::Circle(p, 0.15f); };
    paint::Outline(canvas, peg, 0.03f, Darken(Rim, 0.5f));
    paint::GradientBody(canvas, peg, Lighten(Rim, 0.5f), 0.15f);
    paint::Gloss(canvas, peg, 0.03f, {-0.03f, -0.05f}, {0.06f, 0.035f}, 0.6f);
}

void WheelPointer(PaintCanvas& canvas) {
    auto arrow = [](Vec2 p) {
        // Negating y makes the triangle point down, and taking 0.03 off the distance rounds its
        // corners. A disc is blended onto the blunt end, and the white dot painted last shares
        // that disc's centre, so the two must move together.
        const float tip = sdf::Triangle(Vec2{p.x, -(p.y - 0.08f)}, 0.28f) - 0.03f;
        return sdf::SmoothUnion(tip, sdf::Circle(p - Vec2{0, -0.16f}, 0.17f), 0.05f);
    };
    paint::SoftShadow(canvas, arrow, {0, 0.04f}, 0.01f, 0.35f);
    paint::Outline(canvas, arrow, 0.04f, Darken(PointerRed, 0.5f));
    paint::GradientBody(canvas, arrow, PointerRed, 0.3f);
    canvas.Fill([](Vec2 p) { return sdf::Circle(p - Vec2{0, -0.16f}, 0.06f); }, Color::White());
}

void GiftBox(PaintCanvas& canvas) {
    const Color box = Palette::Tiles[4], ribbon = Palette::Gold;
    auto body = [](Vec2 p) { return sdf::RoundBox(p - Vec2{0, 0.12f}, {0.3f, 0.24f}, 0.04f); };
    auto lid = [](Vec2 p) { return sdf::RoundBox(p - Vec2{0, -0.14f}, {0.36f, 0.08f}, 0.04f); };
    // The loops overlap by 0.02 in the middle and their lower edges touch the lid's top at y =
    // -0.22, so the bow neither splits in two nor floats.
    auto bow = [](Vec2 p) {
        const float left = sdf::Ellipse(p - Vec2{-0.12f, -0.3f}, {0.13f, 0.08f});
        const float right = sdf::Ellipse(p - Vec2{0.12f, -0.3f}, {0.13f, 0.08f});
        return sdf::Union(left, right);
    };
    // Shadow and outline use the union of all the parts, which gives the box one contour; separate
    // outlines would draw lines where lid, body and bow meet.
    auto whole = [&](Vec2 p) { return sdf::Union(sdf::Union(body(p), lid(p)), bow(p)); };
    paint::SoftShadow(canvas, whole, {0, 0.04f}, 0.02f, 0.35f);
    paint::Outline(canvas, whole, 0.04f, Darken(box, 0.5f));
    paint::GradientBody(canvas, body, box, 0.24f);
    paint::GradientBody(canvas, lid, Lighten(box, 0.15f), 0.08f);
    // A vertical strip 0.12 wide, cut to the box and lid so that it doesn't stick out above or
    // below. It has to follow both fills to be seen, and the bow then goes on top of it.
    auto band = [&](Vec2 p) { return sdf::Intersect(std::fabs(p.x) - 0.06f, sdf::Union(body(p), lid(p))); };
    canvas.Fill(band, ribbon);
    paint::GradientBody(canvas, bow, ribbon, 0.08f);
    paint::Gloss(canvas, body, 0.04f, {-0.12f, 0.02f}, {0.1f, 0.05f}, 0.35f);
}

void DayCard(PaintCanvas& canvas, bool today) {
    const Vec2 half = canvas.Size() * 0.5f;
    // Only the fill tells today's card from the others; the shape and border are the same, so the
    // cards line up in a row.
    const Color base = today ? Palette::Gold : Color::Rgb(0xFBE3B8);
    auto card = [half](Vec2 p) { return sdf::RoundBox(p, half - Vec2{0.06f, 0.06f}, 0.12f); };
    paint::SoftShadow(canvas, card, {0, 0.03f}, 0.01f, 0.3f);
    paint::Outline(canvas, card, 0.04f, Palette::PanelBorder);
    paint::GradientBody(canvas, card, base, half.y);
    // The gloss is placed and sized as shares of the half-size, so it stays near the top of the
    // card at any proportions.
    paint::Gloss(canvas, card, 0.05f, {0, -half.y * 0.6f}, {half.x * 0.7f, half.y * 0.15f}, 0.3f);
}

void CheckMark(PaintCanvas& canvas) {
    Badge(canvas, 0.36f, Palette::Tick);
    auto tick = [](Vec2 p) {
        // The two strokes share the point (-0.04, 0.13), the tick's lowest corner, and their round
        // ends close the joint. Moving one end means moving the other.
        return sdf::Union(sdf::Segment(p, {-0.16f, 0.0f}, {-0.04f, 0.13f}, 0.05f),
                          sdf::Segment(p, {-0.04f, 0.13f}, {0.18f, -0.13f}, 0.05f));
    };
    canvas.Fill(tick, Color::White());
}

void CrusherIcon(PaintCanvas& canvas) {
    Badge(canvas, 0.42f, Palette::Tiles[2]);
    auto handle = [](Vec2 p) { return sdf::Segment(p, {-0.18f, 0.2f}, {0.08f, -0.06f}, 0.045f); };
    auto head = [](Vec2 p) {
        const Vec2 q{(p.x - p.y) * 0.7071f, (p.x + p.y) * 0.7071f};  // the head lies across the handle
        return sdf::RoundBox(q - Vec2{0, -0.14f}, {0.2f, 0.09f}, 0.03f);
    };
    paint::Outline(canvas, handle, 0.03f, Darken(Hammer, 0.5f));
    canvas.Fill(handle, Hammer);
    paint::Outline(canvas, head, 0.03f, Palette::Ink);
    paint::GradientBody(canvas, head, Palette::Metal, 0.09f);
}

void BombIcon(PaintCanvas& canvas) {
    Badge(canvas, 0.42f, Palette::Tiles[0]);
    auto ball = [](Vec2 p) { return sdf::Circle(p - Vec2{-0.02f, 0.05f}, 0.22f); };
    // The fuse starts about 0.21 from the ball's centre, just within its radius of 0.22, so no gap
    // shows between them. It ends beneath the spark, which is painted over its tip.
    auto fuse = [](Vec2 p) { return sdf::Segment(p, {0.1f, -0.12f}, {0.18f, -0.24f}, 0.03f); };
    paint::Outline(canvas, ball, 0.03f, Palette::Ink);
    paint::GradientBody(canvas, ball, BombBody, 0.22f);
    canvas.Fill(fuse, Palette::Wood);
    paint::Sparkle(canvas, {0.2f, -0.27f}, 0.08f);
    // The gloss is limited to the ball, so the fuse and the badge behind it don't catch the light.
    paint::Gloss(canvas, ball, 0.03f, {-0.08f, -0.04f}, {0.07f, 0.04f}, 0.4f);
}

void SwapIcon(PaintCanvas& canvas) {
    Badge(canvas, 0.42f, Palette::Tiles[3]);
    auto arrows = [](Vec2 p) {
        const float top = sdf::Segment(p, {-0.18f, -0.08f}, {0.12f, -0.08f}, 0.04f);
        const float topHead = sdf::Triangle(Vec2{-(p.y + 0.08f), p.x - 0.17f}, 0.09f);
        const float low = sdf::Segment(p, {-0.12f, 0.1f}, {0.18f, 0.1f}, 0.04f);
        const float lowHead = sdf::Triangle(Vec2{p.y - 0.1f, -(p.x + 0.17f)}, 0.09f);
        return sdf::Union(sdf::Union(top, topHead), sdf::Union(low, lowHead));
    };
    paint::Outline(canvas, arrows, 0.03f, Palette::Ink);
    canvas.Fill(arrows, Color::White());
}

void ColorBombIcon(PaintCanvas& canvas) {
    Badge(canvas, 0.42f, Palette::Tiles[5]);
    auto ball = [](Vec2 p) { return sdf::Circle(p, 0.24f); };
    paint::Outline(canvas, ball, 0.03f, Palette::Ink);
    // Eight slices share six colours, so slices 6 and 7 use colours 0 and 1 again. Neighbours
    // still differ all the way round: slice 7 has colour 1 and slice 0, next to it, has colour 0.
    // The ball must stay centred on the origin, because Slice measures its angle from there.
    canvas.Fill(ball, [](Vec2 p, float) { return Palette::Tiles[size_t(Slice(p) % 6)]; });
    paint::Gloss(canvas, ball, 0.03f, {-0.06f, -0.1f}, {0.1f, 0.05f}, 0.5f);
}

}  // namespace chainfall::paintings
