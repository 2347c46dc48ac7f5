// The in-level screen's own pieces: the sky behind the board, the plate of the top bar, the
// moves badge, the goal slots, the label pill, the end-of-level cross and the character's blink.

#include <array>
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

constexpr Color PlateTop = Color::Rgb(0x5A3BA6);
// LabelPill darkens this colour for its own fill, so a change here shows there too.
constexpr Color PlateBottom = Color::Rgb(0x3A2478);

// Kept relative to the canvas, so the same scatter fits any screen shape; GameBackground turns it
// into canvas units.
struct Bubble {
    Vec2 Centre;  // in halves of the sprite, -1..1
    // In halves of the sprite's width for both axes, so the spot stays round on a tall screen.
    float Radius;
    float Alpha;
};

// Soft light spots scattered over the sky.
constexpr std::array<Bubble, 9> Bubbles = {{
    {{-0.7f, -0.55f}, 0.32f, 0.10f},
    {{0.65f, -0.2f}, 0.45f, 0.07f},
    {{-0.35f, 0.1f}, 0.22f, 0.09f},
    {{0.8f, 0.45f}, 0.3f, 0.08f},
    {{-0.8f, 0.7f}, 0.4f, 0.07f},
    {{0.1f, 0.85f}, 0.25f, 0.08f},
    {{0.3f, -0.8f}, 0.18f, 0.12f},
    {{-0.1f, 0.45f}, 0.12f, 0.12f},
    {{0.55f, 0.15f}, 0.1f, 0.14f},
}};

}  // namespace

void GameBackground(PaintCanvas& canvas) {
    const Vec2 half = canvas.Size() * 0.5f;
    canvas.Fill(
        [&](Vec2 p) {
            return sdf::RoundBox(p, half + Vec2{0.1f, 0.1f}, 0);
        },
        [&](Vec2 p, float) {
            // Clamped because the fill reaches past the canvas, where the ratio would leave 0..1.
            return paint::Mix(Palette::SkyTop, Palette::SkyBottom,
                              paint::Clamp01(p.y / half.y * 0.5f + 0.5f));
        });
    for (const Bubble& b : Bubbles) {
        const Vec2 centre{b.Centre.x * half.x, b.Centre.y * half.y};
        const float radius = b.Radius * half.x;
        canvas.Fill([&](Vec2 p) { return sdf::Circle(p - centre, radius); },
                    [&](Vec2 p, float) {
                        const float t = paint::Clamp01(1 - (p - centre).Length() / radius);
                        // Full strength within half the radius, then a smooth fall to 0 at the
                        // rim, so the spot shows no edge.
                        return Color{1, 1, 1, b.Alpha * paint::SmoothStep(0, 0.5f, t)};
                    },
                    0, PaintBox::Around(centre, radius, radius));
    }
}

// Rounded below only: the plate runs off the top of the screen.
void HudPlate(PaintCanvas& canvas) {
    const Vec2 half = canvas.Size() * 0.5f;
    auto plate = [half](Vec2 p) {
        // Moving the box up by 0.3 and making it 0.3 taller each way leaves its lower edge at
        // half.y - 0.1 and lifts the upper one to 0.5 above the canvas. The upper corners, rounded
        // by 0.4, therefore lie wholly out of sight.
        return sdf::RoundBox(p - Vec2{0, -0.3f}, half - Vec2{0.04f, 0.1f} + Vec2{0, 0.3f}, 0.4f);
    };
    paint::SoftShadow(canvas, plate, {0, 0.05f}, 0.02f, 0.35f);
    // A copy grown by 0.035 goes under the plate and is left showing as a gold rim.
    canvas.Fill([&](Vec2 p) { return plate(p) - 0.035f; }, Palette::Gold);
    canvas.Fill(plate, [half](Vec2 p, float) {
        return paint::Mix(PlateTop, PlateBottom, paint::Clamp01(p.y / half.y * 0.5f + 0.5f));
    });
    canvas.Fill([&](Vec2 p) { return std::fabs(plate(p) + 0.05f) - 0.012f; }, Color{1, 1, 1, 0.25f});
}

void MovesBadge(PaintCanvas& canvas) {
    auto disc = [](Vec2 p) { return sdf::Circle(p, 0.7f); };
    auto inner = [](Vec2 p) { return sdf::Circle(p, 0.6f); };
    paint::SoftShadow(canvas, disc, {0, 0.05f}, 0.02f, 0.35f);
    paint::Outline(canvas, disc, 0.03f, Darken(Palette::GoldDark, 0.4f));
    paint::GradientBody(canvas, disc, Palette::Gold, 0.7f);
    // This dark disc has radius 0.6 and the blue one over it 0.57, so a ring of 0.03 remains as
    // the inner edge of the gold rim. The order of these fills matters, as each disc covers the
    // middle of the last.
    canvas.Fill([&](Vec2 p) { return inner(p) + 0.0f; }, Darken(Palette::GoldDark, 0.25f));
    paint::GradientBody(
        canvas, [&](Vec2 p) { return inner(p) + 0.03f; }, Color::Rgb(0x4B63E0), 0.6f);
    paint::Gloss(canvas, inner, 0.06f, {0, -0.3f}, {0.42f, 0.22f}, 0.35f);
}

// The soft light square a goal icon sits on.
void GoalSlot(PaintCanvas& canvas) {
    auto slot = [](Vec2 p) { return sdf::RoundBox(p, {0.44f, 0.44f}, 0.16f); };
    canvas.Fill(slot, WithAlpha(Lighten(Palette::SkyTop, 0.55f), 0.55f));
    // The line's centre is 0.015 inside the edge and its half width 0.012, so it stays within the
    // slot.
    canvas.Fill([&](Vec2 p) { return std::fabs(slot(p) + 0.015f) - 0.012f; }, Color{1, 1, 1, 0.7f});
}

void LabelPill(PaintCanvas& canvas) {
    const Vec2 half = canvas.Size() * 0.5f;
    // The corner radius equals the box's half height, which makes the ends of a wide pill full
    // half circles.
    auto pill = [half](Vec2 p) { return sdf::RoundBox(p, half - Vec2{0.04f, 0.04f}, half.y - 0.04f); };
    canvas.Fill(pill, WithAlpha(Darken(PlateBottom, 0.35f), 0.75f));
    canvas.Fill([&](Vec2 p) { return std::fabs(pill(p) + 0.02f) - 0.012f; }, WithAlpha(Palette::Gold, 0.8f));
}

void Cross(PaintCanvas& canvas) {
    auto cross = [](Vec2 p) {
        return sdf::Union(sdf::Segment(p, {-0.17f, -0.17f}, {0.17f, 0.17f}, 0.065f),
                          sdf::Segment(p, {0.17f, -0.17f}, {-0.17f, 0.17f}, 0.065f));
    };
    paint::SoftShadow(canvas, cross, {0, 0.03f}, 0.04f, 0.35f);
    // White, where most outlines here are dark, so the cross stands out on any backdrop; Tick is
    // edged in the same way.
    paint::Outline(canvas, cross, 0.04f, Color::White());
    paint::GradientBody(canvas, cross, Palette::Tiles[0], 0.2f);
}

// Closed eyes laid over the character's open ones: lids of skin with a curved lash line.
void CharacterBlink(PaintCanvas& canvas) {
    constexpr Color skin = Color::Rgb(0xFFA654);
    for (float x : {-0.24f, 0.24f}) {
        const Vec2 eye{x, 0};
        // The lid's radii of 0.15 and 0.19 plus a margin of 0.02; a larger lid needs a larger box.
        const PaintBox box = PaintBox::Around(eye, 0.17f, 0.21f);
        canvas.Fill([&](Vec2 p) { return sdf::Ellipse(p - eye, {0.15f, 0.19f}); }, skin, 0.01f, box);
        canvas.Fill(
            [&](Vec2 p) {
                // A circle centred 0.08 above the eye, drawn as a band 0.04 thick. Its lowest
                // point is 0.05 below the eye's centre.
                const float arc = std::fabs(sdf::Circle(p - eye - Vec2{0, -0.08f}, 0.13f)) - 0.02f;
                // Keeps what lies lower than 0.02 above the eye's centre, so the lash curves
                // downwards like a closed eye.
                return sdf::Intersect(arc, eye.y - 0.02f - p.y);
            },
            Palette::Ink, 0, box);
    }
}

}  // namespace chainfall::paintings
