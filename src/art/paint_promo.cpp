// The promotion panel: a see-through plate over the sky, so Home keeps its light, cream cards
// like the popups' panels, and a picture frame that stands in for a picture not (yet) there.

#include "art/paint_promo.h"

#include <cmath>

#include "art/paint_styles.h"
#include "art/palette.h"

namespace chainfall::paintings {

using paint::Darken;
using paint::Lighten;
using platform::Color;
using platform::Vec2;

void PromoPanel(PaintCanvas& canvas) {
    const Vec2 half = canvas.Size() * 0.5f;
    auto plate = [half](Vec2 p) { return sdf::RoundBox(p, half - Vec2{0.06f, 0.06f}, 0.22f); };
    paint::SoftShadow(canvas, plate, {0, 0.04f}, 0.01f, 0.22f);
    paint::Outline(canvas, plate, 0.025f, Color::Rgb(0xFFFFFF, 0.85f));
    canvas.Fill(plate, [half](Vec2 p, float) {
        // Maps y from the top edge to the bottom onto 0 to 1, with the middle at 0.5, so the plate
        // gets both deeper in colour and slightly less transparent towards the bottom.
        const float t = paint::Clamp01(p.y / half.y * 0.5f + 0.5f);
        return paint::Mix(Color::Rgb(0x3B7FD0, 0.55f), Color::Rgb(0x2A4F9E, 0.62f), t);
    });
    // A faint sheen: adding 0.04 pulls the shape in from the plate's edge, and the second
    // condition keeps only what lies above 35% of the half-height over the middle.
    canvas.Fill([&](Vec2 p) { return sdf::Intersect(plate(p) + 0.04f, p.y + half.y * 0.35f); },
                Color{1, 1, 1, 0.1f});
}

void PromoCard(PaintCanvas& canvas) {
    const Vec2 half = canvas.Size() * 0.5f;
    auto card = [half](Vec2 p) { return sdf::RoundBox(p, half - Vec2{0.05f, 0.07f}, 0.12f); };
    // The lip is the card moved down by 0.035, which uses half of the card's 0.07 margin; the
    // other half leaves room for the outline.
    auto lip = [&](Vec2 p) { return card(p - Vec2{0, 0.035f}); };
    paint::SoftShadow(canvas, lip, {0, 0.02f}, 0.01f, 0.3f);
    paint::Outline(
        canvas, [&](Vec2 p) { return sdf::Union(card(p), lip(p)); }, 0.02f, Palette::PanelBorder);
    canvas.Fill(lip, Darken(Palette::PanelBorder, 0.1f));
    canvas.Fill(card, [half](Vec2 p, float) {
        return paint::Mix(Palette::Panel, Darken(Palette::Panel, 0.06f),
                          paint::Clamp01(p.y / half.y * 0.5f + 0.5f));
    });
}

void PromoPicture(PaintCanvas& canvas, bool failed) {
    const Vec2 half = canvas.Size() * 0.5f;
    auto frame = [half](Vec2 p) { return sdf::RoundBox(p, half - Vec2{0.05f, 0.05f}, 0.1f); };
    // Adding to the distance moves the edge inwards, so 0.06 of the white frame stays visible
    // around the picture.
    auto inner = [&](Vec2 p) { return frame(p) + 0.06f; };
    const Color sky = failed ? Color::Rgb(0xD9D6E2) : Color::Rgb(0xBFE6FB);
    const Color hill = failed ? Color::Rgb(0xA9A4B8) : Color::Rgb(0x7FCF6A);
    paint::Outline(canvas, frame, 0.015f, Darken(Palette::PanelBorder, 0.2f));
    canvas.Fill(frame, Color::Rgb(0xFFFFFF));
    canvas.Fill(inner, sky);
    canvas.Fill(
        [&](Vec2 p) {
            return sdf::Intersect(inner(p), sdf::Circle(p - Vec2{0.17f, -0.15f}, 0.09f));
        },
        failed ? Color::Rgb(0xC4C0D0) : Palette::Gold);
    canvas.Fill([&](Vec2 p) { return sdf::Intersect(inner(p), p.y - 0.12f + 0.1f * std::cos(p.x * 7.f)); },
                hill);
    if (!failed) return;
    // The reach comes from the width for both axes, so the strokes cross at right angles whatever
    // the picture's proportions. They are painted last, over the whole picture.
    const float reach = half.x * 0.55f;
    canvas.Fill(
        [&](Vec2 p) {
            return sdf::Union(sdf::Segment(p, {-reach, -reach}, {reach, reach}, 0.035f),
                              sdf::Segment(p, {-reach, reach}, {reach, -reach}, 0.035f));
        },
        Color::Rgb(0x8A849C, 0.9f));
}

void PromoArrow(PaintCanvas& canvas, bool left) {
    // Every measure below is a share of r, so the arrow keeps its look at any size, apart from the
    // shadow's softness.
    const float r = canvas.Size().x * 0.5f;  // the arrow is painted in a square of its own size
    auto disc = [r](Vec2 p) { return sdf::Circle(p, r * 0.8f); };
    paint::SoftShadow(canvas, disc, {0, r * 0.06f}, 0.005f, 0.3f);
    paint::Outline(canvas, disc, r * 0.07f, Darken(Palette::ButtonLip, 0.4f));
    paint::GradientBody(canvas, disc, Lighten(Palette::Button, 0.05f), r * 0.8f);
    paint::Gloss(canvas, disc, r * 0.1f, {0, -r * 0.38f}, {r * 0.5f, r * 0.22f}, 0.45f);
    const float side = left ? -1.f : 1.f;
    canvas.Fill(
        [side, r](Vec2 p) {
            // Flipping x mirrors the chevron. Its two strokes meet at 0.2 r on the right, or at
            // -0.2 r when side is -1.
            const Vec2 q{p.x * side, p.y};
            return sdf::Union(sdf::Segment(q, {-r * 0.15f, -r * 0.34f}, {r * 0.2f, 0}, r * 0.1f),
                              sdf::Segment(q, {-r * 0.15f, r * 0.34f}, {r * 0.2f, 0}, r * 0.1f));
        },
        Palette::TextLight);
}

}  // namespace chainfall::paintings
