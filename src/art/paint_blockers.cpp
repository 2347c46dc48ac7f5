/*
 * Paints the stone, the crate and the jam jar as stacked layers, in coordinates centred on the
 * sprite with y down. Each shape is a signed distance, negative inside, so adding to it shrinks
 * the shape and Intersect keeps only what two shapes share. For Stone and Wood the hit count picks
 * both the shade and the extra layers. Later layers cover earlier ones, so the order of the calls
 * is part of the picture.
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

// Noise from 0 to 1 shifts the distance by -0.025 to 0.025, which makes the box's edge bulge and
// dent. Every user of the shape gets the same lumps, so shadow, outline, fill and cracks line up.
float Boulder(Vec2 p) {
    float lumps = (sdf::ValueNoise(p * 5.f + Vec2{3, 7}) - 0.5f) * 0.05f;
    return sdf::RoundBox(p, {0.42f, 0.39f}, 0.15f) + lumps;
}

// Cracks say how close a stone is to breaking: the last hit shows the most.
void Cracks(PaintCanvas& canvas, int count) {
    static constexpr std::array<std::array<Vec2, 4>, 2> paths = {{
        {Vec2{-0.05f, -0.38f}, Vec2{0.02f, -0.18f}, Vec2{-0.08f, -0.02f}, Vec2{0.04f, 0.16f}},
        {Vec2{0.38f, 0.12f}, Vec2{0.2f, 0.1f}, Vec2{0.14f, 0.26f}, Vec2{0.0f, 0.32f}},
    }};
    // A count below 1 draws nothing and one above 2 draws both paths.
    for (int c = 0; c < count && c < int(paths.size()); ++c) {
        const auto& path = paths[size_t(c)];
        canvas.Fill(
            [&](Vec2 p) {
                float d = 1e9f;
                for (size_t i = 0; i + 1 < path.size(); ++i)
                    d = std::min(d, sdf::Segment(p, path[i], path[i + 1], 0.014f));
                // Cuts the crack off 0.02 inside the stone's edge, so it does not run over the
                // outline.
                return sdf::Intersect(d, Boulder(p) + 0.02f);
            },
            Darken(Palette::Stone, 0.6f));
    }
}

// Wooden crate parts.
float Crate(Vec2 p) {
    return sdf::RoundBox(p, {0.43f, 0.43f}, 0.06f);
}

void Planks(PaintCanvas& canvas, Color wood) {
    canvas.Fill(Crate, [wood](Vec2 p, float) {
        // Stretching y far more than x draws the noise out into streaks along the plank.
        float grain = sdf::ValueNoise(Vec2{p.x * 3, p.y * 22});
        // Adding 10 keeps fmod's argument positive above the centre too. Seams, the first 8% of
        // each 0.285 period, start near y = -0.24, 0.045 and 0.33.
        float plank = std::fmod(p.y + 0.5f + 10, 0.285f) / 0.285f;
        Color c = paint::Mix(wood, Lighten(wood, 0.15f), grain);
        return plank < 0.08f ? Darken(wood, 0.35f) : c;
    });
}

void CrateFrame(PaintCanvas& canvas, Color wood) {
    // Covers the crate's distances from -0.095 to -0.005: a band 0.09 wide just inside the edge.
    auto frame = [](Vec2 p) { return std::fabs(Crate(p) + 0.05f) - 0.045f; };
    paint::GradientBody(canvas, frame, Darken(wood, 0.1f), 0.45f);
}

// A diagonal beam from bottom left to top right, cut 0.06 inside the crate's edge so that its
// round ends do not show past the frame.
void Brace(PaintCanvas& canvas, Color wood) {
    auto brace = [](Vec2 p) {
        return sdf::Intersect(sdf::Segment(p, {-0.34f, 0.34f}, {0.34f, -0.34f}, 0.055f), Crate(p) + 0.06f);
    };
    paint::Outline(canvas, brace, 0.012f, Darken(wood, 0.5f));
    paint::GradientBody(canvas, brace, Darken(wood, 0.05f), 0.45f);
}

void CornerPlates(PaintCanvas& canvas) {
    for (float x : {-0.36f, 0.36f}) {
        for (float y : {-0.36f, 0.36f}) {
            Vec2 corner{x, y};
            auto plate = [&](Vec2 p) { return sdf::RoundBox(p - corner, {0.07f, 0.07f}, 0.02f); };
            PaintBox box = PaintBox::Around(corner, 0.1f, 0.1f);
            paint::Outline(canvas, plate, 0.012f, Darken(Palette::Metal, 0.55f), box);
            paint::GradientBody(canvas, plate, Palette::Metal, 0.08f, box);
            paint::Sparkle(canvas, corner, 0.015f, 0.8f);
        }
    }
}

}  // namespace

void Stone(PaintCanvas& canvas, int hits) {
    // Three hits darken the stone by 0.28, one hit not at all.
    Color base = Darken(Palette::Stone, 0.14f * (hits - 1));
    paint::SoftShadow(canvas, Boulder, {0, 0.035f}, 0.03f, 0.3f);
    paint::Outline(canvas, Boulder, 0.03f, Darken(base, 0.55f));
    canvas.Fill(Boulder, [base](Vec2 p, float d) {
        float speckle = sdf::ValueNoise(p * 18.f);
        Color c = paint::Mix(Lighten(base, 0.25f), Darken(base, 0.2f), paint::Clamp01(p.y + 0.5f));
        c = paint::Mix(c, Darken(c, 0.15f), speckle * speckle);
        // Dark at the very edge, fading to the full shade 0.08 inside, which makes the stone look
        // round.
        return paint::Mix(Darken(base, 0.25f), c, paint::SmoothStep(0, 0.08f, -d));
    });
    paint::Gloss(canvas, Boulder, 0.07f, {-0.1f, -0.24f}, {0.24f, 0.1f}, 0.3f);
    // Three hits give no crack, two give one and one gives both.
    Cracks(canvas, 3 - hits);
}

void Wood(PaintCanvas& canvas, int hits) {
    Color wood = Darken(Palette::Wood, 0.08f * (hits - 1));
    paint::SoftShadow(canvas, Crate, {0, 0.035f}, 0.03f, 0.3f);
    paint::Outline(canvas, Crate, 0.03f, Darken(wood, 0.6f));
    Planks(canvas, wood);
    CrateFrame(canvas, wood);
    // The extras build up: two hits add the brace, three add the plates over it.
    if (hits >= 2) Brace(canvas, wood);
    if (hits >= 3) CornerPlates(canvas);
}

void Jam(PaintCanvas& canvas) {
    auto jar = [](Vec2 p) { return sdf::RoundBox(p - Vec2{0, 0.07f}, {0.34f, 0.33f}, 0.14f); };
    // The second term is negative only below y = -0.1, so the jar, taken in by 0.04 for the glass,
    // is filled up to that level.
    auto jam = [&](Vec2 p) { return sdf::Intersect(jar(p) + 0.04f, -0.1f - p.y); };
    auto lid = [](Vec2 p) { return sdf::RoundBox(p - Vec2{0, -0.31f}, {0.3f, 0.08f}, 0.04f); };
    auto label = [](Vec2 p) { return sdf::RoundBox(p - Vec2{0, 0.12f}, {0.2f, 0.12f}, 0.05f); };
    paint::SoftShadow(canvas, jar, {0, 0.035f}, 0.03f, 0.3f);
    paint::Outline(canvas, jar, 0.03f, Darken(Palette::Jam, 0.6f));
    canvas.Fill(jar, Color{0.85f, 0.95f, 1, 0.55f});
    paint::GradientBody(canvas, jam, Palette::Jam, 0.3f);
    paint::Outline(canvas, label, 0.015f, Darken(Palette::Jam, 0.4f));
    canvas.Fill(label, Palette::Panel);
    // Scaling p by 7 shrinks the heart to a seventh; dividing the result by 7 brings the distance
    // back to sprite units, which Fill's edge fade relies on.
    canvas.Fill([](Vec2 p) { return sdf::Heart((p - Vec2{0, 0.19f}) * 7.f) / 7.f; }, Palette::Jam);
    paint::Outline(canvas, lid, 0.025f, Darken(Palette::GoldDark, 0.45f));
    paint::GradientBody(canvas, lid, Palette::Gold, 0.08f);
    paint::Gloss(canvas, jar, 0.05f, {-0.2f, -0.05f}, {0.06f, 0.2f}, 0.6f);
}

}  // namespace chainfall::paintings
