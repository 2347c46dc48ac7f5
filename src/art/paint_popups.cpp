// The popups' own pieces: the title ribbon, the coloured buttons beside the green one, the video
// mark of rewarded offers, the music and sound switches, and the lose popup's rain cloud.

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

constexpr Color RibbonRed = Color::Rgb(0xE8455A);
constexpr Color SwitchOff = Color::Rgb(0xB9B2CC);
constexpr Color Slash = Color::Rgb(0xE8304A);
constexpr Color Cloud = Color::Rgb(0x8C93B8);
constexpr Color Rain = Color::Rgb(0x5FB8F5);

// Each stem starts inside its note head and ends on the beam, which is twice as thick. The right
// note sits 0.06 higher, and the beam slopes by the same amount. The union makes it one
// silhouette, so outlining it draws no lines at the joins.
float MusicNoteShape(Vec2 p) {
    const float heads = sdf::Union(sdf::Ellipse(p - Vec2{-0.13f, 0.17f}, {0.09f, 0.07f}),
                                   sdf::Ellipse(p - Vec2{0.15f, 0.11f}, {0.09f, 0.07f}));
    const float stems = sdf::Union(sdf::Segment(p, {-0.05f, 0.16f}, {-0.05f, -0.18f}, 0.025f),
                                   sdf::Segment(p, {0.23f, 0.1f}, {0.23f, -0.24f}, 0.025f));
    const float beam = sdf::Segment(p, {-0.05f, -0.18f}, {0.23f, -0.24f}, 0.05f);
    return sdf::Union(heads, sdf::Union(stems, beam));
}

float SpeakerShape(Vec2 p) {
    const float box = sdf::RoundBox(p - Vec2{-0.17f, 0}, {0.07f, 0.08f}, 0.02f);
    // The cone is a box whose allowed height widens to the right: 0.08 at x = -0.12, the same as
    // the small box behind it, then 0.9 more per unit until the box's own 0.2 limits it.
    const float cone = sdf::Intersect(sdf::RoundBox(p - Vec2{-0.05f, 0}, {0.1f, 0.2f}, 0.02f),
                                      std::fabs(p.y) - (0.08f + (p.x + 0.12f) * 0.9f));
    // One sound wave: a ring 0.05 thick, of which only the part right of x = 0.1 is kept.
    const float wave =
        sdf::Intersect(std::fabs(sdf::Circle(p - Vec2{0.02f, 0}, 0.2f)) - 0.025f, -(p.x - 0.1f));
    return sdf::Union(sdf::Union(box, cone), wave);
}

// A glyph on the round button plate, greyed and struck through when switched off.
template <class Glyph>
void PaintSwitch(PaintCanvas& canvas, Glyph&& glyph, bool on) {
    const Color plate = on ? Palette::Button : SwitchOff;
    const Color lip = on ? Palette::ButtonLip : Darken(SwitchOff, 0.25f);
    // Two equal discs, one 0.06 lower, make a raised button: the lower one shows only as a lip
    // beneath the plate. The outline is taken around their union so that it doesn't run between
    // them.
    auto disc = [](Vec2 p) { return sdf::Circle(p - Vec2{0, -0.02f}, 0.38f); };
    auto under = [](Vec2 p) { return sdf::Circle(p - Vec2{0, 0.04f}, 0.38f); };
    paint::SoftShadow(canvas, under, {0, 0.03f}, 0.01f, 0.35f);
    paint::Outline(
        canvas, [&](Vec2 p) { return sdf::Union(disc(p), under(p)); }, 0.035f, Darken(lip, 0.4f));
    canvas.Fill(under, lip);
    paint::GradientBody(canvas, disc, plate, 0.38f);
    paint::Outline(canvas, glyph, 0.03f, Darken(lip, 0.45f));
    canvas.Fill(glyph, Color::White());
    paint::Gloss(canvas, disc, 0.05f, {0, -0.2f}, {0.24f, 0.1f}, 0.35f);
    // The strike-through belongs to the off state alone. It comes after the gloss and has a white
    // edge, so it stays visible across both the glyph and the grey plate.
    if (on) return;
    auto slash = [](Vec2 p) { return sdf::Segment(p, {-0.24f, -0.24f}, {0.24f, 0.24f}, 0.045f); };
    paint::Outline(canvas, slash, 0.03f, Color::White());
    canvas.Fill(slash, Slash);
}

}  // namespace

void Ribbon(PaintCanvas& canvas) {
    const Vec2 half = canvas.Size() * 0.5f;
    // Sizes are the canvas less fixed margins, so the canvas must be more than 1.1 wide and 0.64
    // high, or the band or the tails get a negative size.
    auto band = [half](Vec2 p) { return sdf::RoundBox(p, {half.x - 0.55f, half.y - 0.2f}, 0.08f); };
    auto tails = [half](Vec2 p) {
        // Taking the absolute value of x draws both tails from one formula. A tail runs from
        // half.x - 0.78 to half.x - 0.06, so its inner 0.23 lies behind the band. It is shifted
        // down 0.12 but is 0.12 shorter in half-height, which puts its lower edge level with the
        // band's.
        Vec2 q{std::fabs(p.x) - (half.x - 0.42f), p.y - 0.12f};
        const float tail = sdf::RoundBox(q, {0.36f, half.y - 0.32f}, 0.04f);
        const float notch = sdf::Triangle(Vec2{-q.y, q.x - 0.42f} * 1.f, 0.22f);  // the cut-out end
        return sdf::Subtract(tail, notch);
    };
    auto whole = [&](Vec2 p) { return sdf::Union(band(p), tails(p)); };
    paint::SoftShadow(canvas, whole, {0, 0.05f}, 0.02f, 0.3f);
    paint::Outline(canvas, whole, 0.045f, Darken(RibbonRed, 0.5f));
    // The tails are filled in a darker red before the band, which then covers their inner ends, so
    // they seem to fold behind it.
    canvas.Fill(tails, Darken(RibbonRed, 0.25f));
    paint::GradientBody(canvas, band, RibbonRed, half.y - 0.2f);
    paint::Gloss(canvas, band, 0.05f, {0, -half.y * 0.35f}, {half.x * 0.7f, half.y * 0.22f}, 0.35f);
}

void ColorButton(PaintCanvas& canvas, platform::Color body) {
    const Vec2 half = canvas.Size() * 0.5f;
    const float radius = half.y - 0.08f;
    // The corner radius comes to half.y - 0.1, exactly the box's half-height, so the ends are full
    // half-circles. The 0.1 here and the 0.08 and 0.02 that make up the radius must be kept in
    // step.
    auto pill = [=](Vec2 p) { return sdf::RoundBox(p, half - Vec2{0.06f, 0.1f}, radius - 0.02f); };
    // The same pill moved down 0.07; what the body leaves uncovered is the button's lower edge.
    auto lip = [&](Vec2 p) { return pill(p - Vec2{0, 0.07f}); };
    const Color lipColor = Darken(body, 0.3f);
    paint::SoftShadow(canvas, lip, {0, 0.03f}, 0.02f, 0.35f);
    paint::Outline(
        canvas, [&](Vec2 p) { return sdf::Union(pill(p), lip(p)); }, 0.035f, Darken(lipColor, 0.4f));
    canvas.Fill(lip, lipColor);
    paint::GradientBody(canvas, pill, body, half.y);
    paint::Gloss(canvas, pill, 0.05f, {0, -half.y * 0.45f}, {half.x * 0.85f, half.y * 0.3f}, 0.45f);
}

void VideoIcon(PaintCanvas& canvas) {
    auto screen = [](Vec2 p) { return sdf::RoundBox(p, {0.38f, 0.28f}, 0.09f); };
    auto play = [](Vec2 p) {
        const Vec2 q{p.y, -(p.x - 0.03f)};  // the triangle turned to point right
        return sdf::Triangle(q, 0.15f) - 0.02f;
    };
    paint::SoftShadow(canvas, screen, {0, 0.03f}, 0.01f, 0.3f);
    paint::Outline(canvas, screen, 0.035f, Color::White());
    paint::GradientBody(canvas, screen, Palette::Tiles[4], 0.28f);
    canvas.Fill(play, Color::White());
    paint::Gloss(canvas, screen, 0.04f, {0, -0.15f}, {0.26f, 0.07f}, 0.35f);
}

void MusicSwitch(PaintCanvas& canvas, bool on) {
    PaintSwitch(canvas, MusicNoteShape, on);
}

void SoundSwitch(PaintCanvas& canvas, bool on) {
    PaintSwitch(canvas, SpeakerShape, on);
}

void RainCloud(PaintCanvas& canvas) {
    auto cloud = [](Vec2 p) {
        // The corner radius equals the half-height, giving the base round ends; two puffs of
        // different size are then blended onto it.
        float d = sdf::RoundBox(p - Vec2{0, -0.02f}, {0.36f, 0.12f}, 0.12f);
        d = sdf::SmoothUnion(d, sdf::Circle(p - Vec2{-0.14f, -0.15f}, 0.17f), 0.05f);
        return sdf::SmoothUnion(d, sdf::Circle(p - Vec2{0.1f, -0.2f}, 0.22f), 0.05f);
    };
    auto drops = [](Vec2 p) {
        float d = 1e9f;
        for (float x : {-0.22f, 0.0f, 0.22f}) {
            // The row is shifted right by 0.03 and the middle drop hangs 0.06 lower, at y = 0.38
            // against 0.32. Comparing with zero is exact here because x comes straight from the
            // list. A circle with a triangle above it forms the drop.
            const Vec2 q = p - Vec2{x + 0.03f, 0.32f + (x == 0 ? 0.06f : 0)};
            d = sdf::Union(d, sdf::Union(sdf::Circle(q, 0.05f), sdf::Triangle(q - Vec2{0, -0.06f}, 0.05f)));
        }
        return d;
    };
    paint::SoftShadow(canvas, cloud, {0, 0.04f}, 0.02f, 0.3f);
    paint::Outline(canvas, cloud, 0.035f, Darken(Cloud, 0.45f));
    paint::GradientBody(canvas, cloud, Cloud, 0.2f);
    paint::Gloss(canvas, cloud, 0.05f, {0.02f, -0.25f}, {0.2f, 0.07f}, 0.4f);
    paint::Outline(canvas, drops, 0.025f, Darken(Rain, 0.4f));
    canvas.Fill(drops, Lighten(Rain, 0.1f));
    // Adding 0.02 to the distance shrinks the drops, so the pale layer lights their cores and
    // leaves a blue edge.
    canvas.Fill([&](Vec2 p) { return drops(p) + 0.02f; }, WithAlpha(Color::White(), 0.35f));
}

}  // namespace chainfall::paintings
