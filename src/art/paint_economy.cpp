// The economy's pieces: the coin and the heart of the coin and lives counters, the coin piles of
// the shop's packs, the shop's item card and discount badge, and a round button for the small
// "+" and close buttons.

#include <algorithm>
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

constexpr Color HeartRed = Color::Rgb(0xF2433B);
constexpr Color Badge = Color::Rgb(0xE8304A);
constexpr Color Card = Color::Rgb(0xFFFFFF);

// A coin seen from the front, centred on `centre`.
void PaintCoin(PaintCanvas& canvas, Vec2 centre, float radius) {
    // The margin leaves room for the outline and shadow: at radius 0.4 the outline adds 0.036 and
    // the box 0.08.
    const PaintBox box = PaintBox::Around(centre, radius + 0.08f, radius + 0.08f);
    auto disc = [=](Vec2 p) { return sdf::Circle(p - centre, radius); };
    auto face = [=](Vec2 p) { return sdf::Circle(p - centre, radius * 0.72f); };
    // The star is measured on a coin of radius 1, then the distance is scaled back to sprite
    // units, so it keeps its proportions at each size.
    auto star = [=](Vec2 p) { return sdf::Star5((p - centre) * (1 / radius), 0.42f, 0.5f) * radius; };
    paint::SoftShadow(canvas, disc, {0, radius * 0.08f}, 0.01f, 0.3f, box);
    paint::Outline(canvas, disc, radius * 0.09f, Darken(Palette::GoldDark, 0.4f), box);
    paint::GradientBody(canvas, disc, Palette::Gold, radius, box);
    // The absolute value turns the inner disc into an engraved ring: at radius 0.4 it is 0.032
    // wide, centred 0.288 from the middle.
    canvas.Fill([&](Vec2 p) { return std::fabs(face(p)) - radius * 0.04f; }, Darken(Palette::GoldDark, 0.1f),
                0, box);
    canvas.Fill(star, Darken(Palette::GoldDark, 0.05f), 0, box);
    paint::Gloss(canvas, disc, radius * 0.12f, centre + Vec2{-radius * 0.2f, -radius * 0.45f},
                 {radius * 0.5f, radius * 0.25f}, 0.5f, box);
}

// A coin lying flat, for the stacks of the piles.
void PaintFlatCoin(PaintCanvas& canvas, Vec2 centre, float radius) {
    // The rim's bottom lies 0.5 of the radius below the centre and the outline adds 0.07, so the
    // box's 0.6 holds both.
    const PaintBox box = PaintBox::Around(centre, radius + 0.06f, radius * 0.6f);
    auto rim = [=](Vec2 p) {
        return sdf::Ellipse(p - centre - Vec2{0, radius * 0.12f}, {radius, radius * 0.38f});
    };
    auto top = [=](Vec2 p) { return sdf::Ellipse(p - centre, {radius, radius * 0.38f}); };
    paint::Outline(
        canvas, [&](Vec2 p) { return sdf::Union(rim(p), top(p)); }, radius * 0.07f,
        Darken(Palette::GoldDark, 0.45f), box);
    // The top is painted over the rim, which sits 0.12 of the radius lower, so only a crescent of
    // the coin's edge stays visible.
    canvas.Fill(rim, Palette::GoldDark, 0, box);
    paint::GradientBody(canvas, top, Palette::Gold, radius * 0.38f, box);
}

}  // namespace

void Coin(PaintCanvas& canvas) {
    PaintCoin(canvas, {0, 0}, 0.4f);
}

void LifeHeart(PaintCanvas& canvas) {
    auto heart = [](Vec2 p) {
        constexpr float scale = 0.78f;
        // Dividing by the scale going in and multiplying coming out keeps the result a distance in
        // sprite units; the 0.42 moves the heart's origin down.
        return sdf::Heart((p - Vec2{0, 0.42f}) * (1 / scale)) * scale;
    };
    paint::GlossyLook look;
    look.GlossCentre = {-0.14f, -0.16f};
    look.GlossRadii = {0.14f, 0.09f};
    paint::Glossy(canvas, heart, HeartRed, look);
}

// Bigger packs show more coins: `size` 0 (VerySmall) to 5 (VeryLarge).
void CoinPile(PaintCanvas& canvas, int size) {
    struct Stack {
        float x;
        int coins;
    };
    // Stacks with 0 coins only fill up the row and draw nothing.
    constexpr std::array<std::array<Stack, 3>, 6> Piles = {{
        {{{0, 1}, {0, 0}, {0, 0}}},
        {{{0, 3}, {0, 0}, {0, 0}}},
        {{{-0.22f, 2}, {0.22f, 4}, {0, 0}}},
        {{{-0.25f, 4}, {0.25f, 5}, {0, 0}}},
        {{{-0.42f, 3}, {0, 6}, {0.42f, 4}}},
        {{{-0.42f, 6}, {0, 8}, {0.42f, 7}}},
    }};
    // Sizes out of range use the nearest pile, so 7 draws the largest.
    const auto& pile = Piles[size_t(std::clamp(size, 0, 5))];
    // Measured from the canvas's lower edge, so piles on canvases of different heights stand
    // equally far above it.
    const float bottom = canvas.Size().y * 0.5f - 0.16f;
    for (const Stack& stack : pile)
        for (int i = 0; i < stack.coins; ++i)
            PaintFlatCoin(canvas, {stack.x, bottom - 0.075f * float(i)}, 0.2f);
    // The upright coin goes last, in front of the stacks, at a height taken from the mean of the
    // first two. Pile 3 has 4 and 5 coins, so it stands 0.2 + 0.3375 above the bottom.
    PaintCoin(canvas, {0.12f, bottom - 0.2f - 0.075f * float(pile[0].coins + pile[1].coins) * 0.5f}, 0.17f);
}

// The light card one pack of the shop sits on.
void ShopItem(PaintCanvas& canvas) {
    const Vec2 half = canvas.Size() * 0.5f;
    // Inset from the canvas's edges to leave room for the outline and shadow; taking the size from
    // the canvas lets the card fit different proportions.
    auto card = [half](Vec2 p) { return sdf::RoundBox(p, half - Vec2{0.05f, 0.07f}, 0.16f); };
    paint::SoftShadow(canvas, card, {0, 0.03f}, 0.01f, 0.25f);
    paint::Outline(canvas, card, 0.03f, WithAlpha(Palette::PanelBorder, 0.9f));
    canvas.Fill(card, [half](Vec2 p, float) {
        // Maps y from the top edge to the bottom edge onto 0 to 1, from white to the darkened
        // panel colour.
        return paint::Mix(Card, Darken(Palette::Panel, 0.04f), paint::Clamp01(p.y / half.y * 0.5f + 0.5f));
    });
}

void DiscountBadge(PaintCanvas& canvas) {
    auto burst = [](Vec2 p) {
        const float angle = std::atan2(p.y, p.x);
        // Twelve points, with the radius swinging between 0.365 and 0.435. The factor must be a
        // whole number, or the edge would break where atan2 jumps.
        return p.Length() - (0.4f + 0.035f * std::cos(12 * angle));
    };
    paint::SoftShadow(canvas, burst, {0, 0.03f}, 0.01f, 0.3f);
    paint::Outline(canvas, burst, 0.03f, Color::White());
    paint::GradientBody(canvas, burst, Badge, 0.4f);
}

void RoundButton(PaintCanvas& canvas) {
    auto disc = [](Vec2 p) { return sdf::Circle(p - Vec2{0, -0.02f}, 0.38f); };
    // The same circle 0.06 lower, so the part the disc leaves uncovered shows as the button's
    // thickness.
    auto lip = [](Vec2 p) { return sdf::Circle(p - Vec2{0, 0.04f}, 0.38f); };
    paint::SoftShadow(canvas, lip, {0, 0.03f}, 0.01f, 0.35f);
    paint::Outline(
        canvas, [&](Vec2 p) { return sdf::Union(disc(p), lip(p)); }, 0.035f,
        Darken(Palette::ButtonLip, 0.4f));
    canvas.Fill(lip, Palette::ButtonLip);
    paint::GradientBody(canvas, disc, Lighten(Palette::Button, 0.05f), 0.38f);
    paint::Gloss(canvas, disc, 0.05f, {0, -0.18f}, {0.26f, 0.12f}, 0.45f);
}

}  // namespace chainfall::paintings
