/*
 * Paints the square pictures that lie under and over a board cell: ice, jelly, vines, cage, cell
 * and hole. Shapes are distance functions in cell units around the cell's centre, negative inside
 * and with y growing downwards, so adding to a distance shrinks a shape and subtracting grows it.
 * Layers go onto the canvas from bottom to top, so the order of the calls decides what covers
 * what. Ice and Jelly turn their hit count into both a body colour and a number of rings.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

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

float CellSquare(Vec2 p) {
    return sdf::RoundBox(p, {0.49f, 0.49f}, 0.06f);
}

// Thin light rings just inside the edge, one per hit the floor still takes.
void HitRings(PaintCanvas& canvas, float (*shape)(Vec2), int hits, Color color) {
    // The count is used as given, without the clamp the callers put on their colour index: zero
    // draws no ring, and a larger count adds rings further in.
    for (int i = 0; i < hits; ++i) {
        // Adding the inset moves the contour inwards, and fabs less 0.012 makes a band 0.024 thick
        // around it. The rings sit 0.035, 0.09 and 0.145 inside the edge, which leaves 0.031
        // between bands.
        float inset = 0.035f + i * 0.055f;
        canvas.Fill([&](Vec2 p) { return std::fabs(shape(p) + inset) - 0.012f; }, color);
    }
}

// A wavy stroke across the cell, as a polyline of short segments.
struct Vine {
    // Thirteen points make twelve segments. VinesOverlay hangs leaves on points 2, 6 and 10, so a
    // smaller count must still reach index 10.
    static constexpr int Points = 13;
    std::array<Vec2, Points> Path;

    Vine(float phase, bool rising) {
        for (int i = 0; i < Points; ++i) {
            // The cast comes before the division; in integers the quotient would be 0 for all
            // points but the last.
            float t = float(i) / (Points - 1);
            float along = -0.5f + t;
            // One and a half periods over the whole length, started at a different place by the
            // phase.
            float wave = 0.09f * std::sin(t * 6.2832f * 1.5f + phase);
            Vec2 diagonal{along, rising ? -along : along};
            // The factor 0.92 pulls the ends in from the cell's corners: 0.5 becomes 0.46 before
            // the wave is added.
            Path[size_t(i)] = diagonal * 0.92f + Vec2{wave, wave};
        }
    }
    // The smallest distance to a segment is the distance to the whole stroke. The width is a
    // parameter so that one path can give both the dark edge and the lighter body.
    float Distance(Vec2 p, float halfWidth) const {
        float d = 1e9f;
        for (int i = 0; i + 1 < Points; ++i)
            d = std::min(d, sdf::Segment(p, Path[size_t(i)], Path[size_t(i + 1)], halfWidth));
        return d;
    }
};

void Leaf(PaintCanvas& canvas, Vec2 centre, float angle) {
    const sdf::Rotation turn(angle);
    auto shape = [&](Vec2 p) { return sdf::Ellipse(turn(p - centre), {0.085f, 0.045f}); };
    // The box must hold the leaf at any angle: its long radius of 0.085 plus the 0.018 outline
    // makes 0.103, within the 0.12 given.
    PaintBox box = PaintBox::Around(centre, 0.12f, 0.12f);
    paint::Outline(canvas, shape, 0.018f, Darken(Palette::Vine, 0.45f), box);
    paint::GradientBody(canvas, shape, Palette::Leaf, 0.06f, box);
}

// Straight white cracks running in from the corners, more of them the thicker the ice.
void IceCracks(PaintCanvas& canvas, int count) {
    constexpr std::array<std::array<Vec2, 3>, 2> cracks = {
        {{Vec2{0.46f, -0.46f}, {0.3f, -0.27f}, {0.33f, -0.1f}},
         {Vec2{-0.46f, 0.46f}, {-0.26f, 0.31f}, {-0.1f, 0.34f}}}};
    // Ice passes one less than its hits, so one hit draws no crack, two draw one and three draw
    // both. The size is cast to int to keep the comparison signed: a count of -1 then simply draws
    // nothing.
    for (int i = 0; i < std::min(count, int(cracks.size())); ++i) {
        const auto& c = cracks[size_t(i)];
        canvas.Fill(
            [&](Vec2 p) {
                return sdf::Union(sdf::Segment(p, c[0], c[1], 0.014f), sdf::Segment(p, c[1], c[2], 0.011f));
            },
            Color{1, 1, 1, 0.8f});
    }
}

}  // namespace

// Each step of a floor has its own lightness, so the steps read apart around a tile, and the
// two kinds are staggered between each other: ice from pale to deep blue, jelly from pink to
// plum. The hit rings count the hits left; ice adds cracks, jelly bubbles.
void Ice(PaintCanvas& canvas, int hits) {
    constexpr std::array<uint32_t, 3> bodies = {0xA6DAF5, 0x4A8ED2, 0x1A4088};
    // Clamping before the subtraction keeps the index in 0..2: zero hits take the palest body and
    // five take the deepest.
    const Color body = Color::Rgb(bodies[size_t(std::clamp(hits, 1, 3) - 1)]);
    canvas.Fill(CellSquare, [&](Vec2 p, float) {
        return WithAlpha(paint::Mix(Lighten(body, 0.2f), Darken(body, 0.08f), paint::Clamp01(p.y + 0.5f)),
                         0.96f);
    });
    // Two frosty facets across the top-left corner.
    for (auto [from, to] : {std::pair{-0.62f, -0.42f}, std::pair{-0.30f, -0.24f}}) {
        canvas.Fill(
            [&](Vec2 p) {
                // Lines of equal x + y run diagonally, so the larger of the two differences is
                // negative only between `from` and `to`. At (-0.26, -0.26) the sum is -0.52 and
                // both differences are -0.1, inside the first facet. The added 0.03 keeps the
                // facets off the floor's edge.
                return sdf::Intersect(CellSquare(p) + 0.03f, std::max(from - (p.x + p.y), (p.x + p.y) - to));
            },
            Color{1, 1, 1, 0.25f});
    }
    IceCracks(canvas, hits - 1);
    HitRings(canvas, CellSquare, hits, WithAlpha(Lighten(body, 0.5f), 0.9f));
    paint::Sparkle(canvas, {0.26f, 0.24f}, 0.03f, 0.8f);
}

void Jelly(PaintCanvas& canvas, int hits) {
    auto blob = [](Vec2 p) { return sdf::RoundBox(p, {0.49f, 0.49f}, 0.1f); };
    constexpr std::array<uint32_t, 3> bodies = {0xFFA6D8, 0xD450A2, 0x66164F};
    const Color body = Color::Rgb(bodies[size_t(std::clamp(hits, 1, 3) - 1)]);
    canvas.Fill(blob, [&](Vec2 p, float d) {
        Color c = paint::Mix(Lighten(body, 0.2f), body, paint::Clamp01(p.y + 0.5f));
        // The distance is 0 at the rim and negative inside, so the dark edge fades into the body
        // over the first 0.08.
        return WithAlpha(paint::Mix(Darken(body, 0.2f), c, paint::SmoothStep(0, 0.08f, -d)), 0.96f);
    });
    // HitRings takes a plain function pointer, so this lambda can't capture anything. Its box is
    // smaller and rounder than the blob, which puts the first ring 0.055 inside the jelly's
    // straight edges.
    HitRings(
        canvas,
        [](Vec2 p) {
            return sdf::RoundBox(p, {0.47f, 0.47f}, 0.16f);
        },
        hits, WithAlpha(Lighten(body, 0.45f), 0.9f));
    for (Vec2 bubble : {Vec2{-0.36f, 0.36f}, Vec2{0.36f, -0.34f}, Vec2{0.35f, 0.36f}, Vec2{-0.35f, -0.36f}}) {
        canvas.Fill([&](Vec2 p) { return sdf::Circle(p - bubble, 0.05f); }, Color{1, 1, 1, 0.35f}, 0,
                    PaintBox::Around(bubble, 0.08f, 0.08f));
        paint::Sparkle(canvas, bubble - Vec2{0.015f, 0.015f}, 0.014f, 0.9f);
    }
}

void VinesOverlay(PaintCanvas& canvas) {
    const Vine rising(0, true), falling(1.7f, false);
    // Each vine is finished before the next one starts, so the falling vine passes over the rising
    // one where they cross. The dark stroke is 0.018 wider on each side and stays visible as an
    // edge.
    for (const Vine* vine : {&rising, &falling}) {
        canvas.Fill([&](Vec2 p) { return vine->Distance(p, 0.045f); }, Darken(Palette::Vine, 0.45f));
        canvas.Fill([&](Vec2 p) { return vine->Distance(p, 0.027f); },
                    [](Vec2 p, float) {
                        return paint::Mix(Lighten(Palette::Vine, 0.2f), Palette::Vine,
                                          paint::Clamp01(p.y + 0.5f));
                    });
    }
    for (int i : {2, 6, 10}) {
        Leaf(canvas, rising.Path[size_t(i)] + Vec2{0.06f, 0.05f}, 0.6f * (i % 4 == 2 ? 1.f : -1.f));
        Leaf(canvas, falling.Path[size_t(i)] + Vec2{-0.06f, 0.05f}, -0.8f);
    }
}

void CageOverlay(PaintCanvas& canvas) {
    auto cage = [](Vec2 p) {
        // A band 0.07 wide centred on the box's contour, leaving the middle open for the bars and
        // whatever the cage covers.
        float frame = std::fabs(sdf::RoundBox(p, {0.44f, 0.44f}, 0.08f)) - 0.035f;
        // Starts far beyond any real distance, so the first union simply takes the first bar.
        float bars = 1e9f;
        for (float at : {-0.15f, 0.15f}) {
            bars = sdf::Union(bars, sdf::Segment(p, {at, -0.44f}, {at, 0.44f}, 0.024f));
            bars = sdf::Union(bars, sdf::Segment(p, {-0.44f, at}, {0.44f, at}, 0.024f));
        }
        return sdf::Union(frame, bars);
    };
    paint::SoftShadow(canvas, cage, {0.015f, 0.03f}, 0, 0.35f);
    paint::Outline(canvas, cage, 0.018f, Darken(Palette::Metal, 0.55f));
    paint::GradientBody(canvas, cage, Palette::Metal, 0.5f);
    // The rivets sit on the four crossings of the bars and come last to cover the joints.
    for (float x : {-0.15f, 0.15f}) {
        for (float y : {-0.15f, 0.15f}) {
            Vec2 rivet{x, y};
            auto shape = [&](Vec2 p) { return sdf::Circle(p - rivet, 0.04f); };
            paint::Outline(canvas, shape, 0.012f, Darken(Palette::Metal, 0.55f),
                           PaintBox::Around(rivet, 0.07f, 0.07f));
            paint::GradientBody(canvas, shape, Lighten(Palette::Metal, 0.2f), 0.04f,
                                PaintBox::Around(rivet, 0.07f, 0.07f));
        }
    }
}

void JellyOverlay(PaintCanvas& canvas) {
    auto blob = [](Vec2 p) { return sdf::RoundBox(p, {0.46f, 0.46f}, 0.2f); };
    canvas.Fill([&](Vec2 p) { return std::fabs(blob(p)) - 0.02f; },
                WithAlpha(Darken(Palette::Jelly, 0.25f), 0.8f));
    // Painted over the rim drawn just before, and at alpha 0.4 so that what lies beneath stays
    // visible.
    canvas.Fill(blob, WithAlpha(Palette::Jelly, 0.4f));
    paint::Gloss(canvas, blob, 0.05f, {0, -0.3f}, {0.36f, 0.12f}, 0.5f);
    paint::Sparkle(canvas, {0.3f, 0.3f}, 0.03f, 0.7f);
}

void CellBackground(PaintCanvas& canvas, bool light) {
    Color base = light ? Palette::CellLight : Palette::CellDark;
    // Edge to edge, so neighbouring cells meet without a seam.
    canvas.Fill(
        [](Vec2 p) {
            // The shape reaches 0.02 past the cell, which keeps its own border out of the picture.
            return sdf::RoundBox(p, {0.52f, 0.52f}, 0);
        },
        [base](Vec2 p, float) { return paint::Mix(Lighten(base, 0.15f), base, paint::Clamp01(p.y + 0.5f)); });
}

void HoleImage(PaintCanvas& canvas) {
    auto hole = [](Vec2 p) { return sdf::RoundBox(p, {0.44f, 0.44f}, 0.14f); };
    canvas.Fill(hole, [](Vec2, float d) {
        // Depth runs from 0 at the rim to 1 at 0.12 inside, turning the ink edge into the darkened
        // sky colour.
        float depth = paint::SmoothStep(0, 0.12f, -d);
        return WithAlpha(paint::Mix(Palette::Ink, Darken(Palette::SkyBottom, 0.45f), depth), 0.55f);
    });
    canvas.Fill([](Vec2 p) { return sdf::Star5(p, 0.14f, 0.5f); }, Color{1, 1, 1, 0.25f}, 0.01f);
}

}  // namespace chainfall::paintings
