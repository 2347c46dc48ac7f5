// The screens outside a level: the home screen's sky over rolling hills with a few tiles
// floating in it, its round settings and rate buttons, and the map screen's sea of islands.

#include "art/paint_home.h"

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

constexpr float Pi = 3.14159265f;

// One ridge line, y = Base + Swell * sin(x * Frequency + Phase). As y grows downwards, a larger
// Base puts the hill lower. The first hill crosses x = 0 at 1.45 + 0.16 * sin(0.5), about 1.53.
struct Hill {
    float Base, Swell, Frequency, Phase;
    Color Body;
};

// Back to front.
constexpr std::array<Hill, 3> Hills = {{
    {1.45f, 0.16f, 2.1f, 0.5f, Color::Rgb(0x9BDD73)},
    {1.85f, 0.13f, 2.7f, 2.0f, Color::Rgb(0x63C256)},
    {2.25f, 0.10f, 3.3f, 1.0f, Color::Rgb(0x3FA04A)},
}};

// Color is an index, not a colour: it picks both the outline from TileShape and the entry in
// Palette::Tiles, so it must be valid for both. Inside this struct the name hides the Color type.
struct FloatingTile {
    int Color;
    Vec2 Centre;
    float Scale, Turn;
};

// Kept to the edges, clear of the title and the buttons.
constexpr std::array<FloatingTile, 6> FloatingTiles = {{
    {0, {-1.15f, -0.5f}, 0.3f, -0.3f},
    {1, {1.15f, -1.35f}, 0.3f, 0.25f},
    {2, {1.2f, -0.45f}, 0.28f, 0.2f},
    {3, {-1.2f, 0.35f}, 0.3f, -0.2f},
    {4, {-0.85f, -2.0f}, 0.22f, 0.4f},
    {5, {0.9f, -2.05f}, 0.24f, -0.35f},
}};

float Cloud(Vec2 p, Vec2 at, float size) {
    // The cloud is built at unit size: the point is divided by the size and the distance
    // multiplied back, so that edge softness keeps its width at any scale. The size must not be
    // zero.
    const Vec2 q = (p - at) * (1 / size);
    float d = sdf::RoundBox(q, {0.5f, 0.12f}, 0.12f);
    d = sdf::SmoothUnion(d, sdf::Circle(q - Vec2{-0.18f, -0.16f}, 0.22f), 0.08f);
    d = sdf::SmoothUnion(d, sdf::Circle(q - Vec2{0.16f, -0.2f}, 0.27f), 0.08f);
    return d * size;
}

void Sky(PaintCanvas& canvas, Vec2 half) {
    constexpr Color top = Color::Rgb(0x43B2EE), middle = Color::Rgb(0x9FDDF6), horizon = Color::Rgb(0xFFE2B0);
    canvas.Fill(
        [&](Vec2 p) {
            // The 0.1 margin puts the box's edge outside the canvas, so the sky covers it to the
            // border.
            return sdf::RoundBox(p, half + Vec2{0.1f, 0.1f}, 0);
        },
        [&](Vec2 p, float) {
            // Maps the canvas's top edge to 0, its middle to 0.5 and its bottom edge to 1.
            const float t = paint::Clamp01(p.y / half.y * 0.5f + 0.5f);
            // Each part is stretched back to 0..1, and both give the middle colour at 0.55, so no
            // step shows. For example, t = 0.775 gives 0.225 / 0.45, halfway from middle to
            // horizon.
            return t < 0.55f ? paint::Mix(top, middle, t / 0.55f)
                             : paint::Mix(middle, horizon, (t - 0.55f) / 0.45f);
        });
    const Vec2 sun{0, -1.2f};
    canvas.Fill([&](Vec2 p) { return sdf::Circle(p - sun, 1.3f); },
                [&](Vec2 p, float) {
                    // Reaches 0 exactly at the circle's radius, so the glow has no visible rim.
                    // Squaring makes it fall quickly: alpha 0.45 at the centre is about 0.11 at
                    // half the radius.
                    const float t = paint::Clamp01(1 - (p - sun).Length() / 1.3f);
                    return Color{1, 0.98f, 0.9f, 0.45f * t * t};
                });
    for (auto [at, size] : {std::pair{Vec2{-0.95f, -1.6f}, 0.9f}, std::pair{Vec2{1.05f, -0.55f}, 1.1f},
                            std::pair{Vec2{-1.0f, 0.95f}, 0.8f}})
        canvas.Fill([&](Vec2 p) { return Cloud(p, at, size); }, Color{1, 1, 1, 0.8f}, 0.01f);
}

void PaintHills(PaintCanvas& canvas) {
    // Follows the order of the array, so nearer hills cover the feet of those behind; a new hill
    // belongs at its place in depth.
    for (const Hill& hill : Hills) {
        auto ground = [&](Vec2 p) {
            // Negative below the ridge, so the fill runs on down to the bottom. This is the
            // vertical gap to the ridge, not the shortest distance, so the bands below are
            // measured straight down.
            return hill.Base + hill.Swell * std::sin(p.x * hill.Frequency + hill.Phase) - p.y;
        };
        // The same hill raised by 0.02, of which a thin dark line along the ridge remains once the
        // body is painted.
        canvas.Fill([&](Vec2 p) { return ground(p) - 0.02f; }, Darken(hill.Body, 0.3f));
        canvas.Fill(ground, [&](Vec2, float d) {
            return paint::Mix(Lighten(hill.Body, 0.25f), hill.Body, paint::SmoothStep(0, 0.25f, -d));
        });
    }
}

void PaintTiles(PaintCanvas& canvas) {
    for (const FloatingTile& tile : FloatingTiles) {
        const sdf::Rotation turn(tile.Turn);
        auto shape = [&](Vec2 p) {
            // The point is moved, turned and divided by the scale to reach the tile's own unit
            // space; multiplying the result by the scale turns it back into a canvas distance.
            return TileShape(tile.Color, turn(p - tile.Centre) * (1 / tile.Scale)) * tile.Scale;
        };
        paint::GlossyLook look;
        // Outline and drop are fixed canvas widths, the same for small and large tiles, while the
        // gloss values were set for a scale of 0.3 and stretch with it: a tile of 0.24 uses 0.8 of
        // them.
        look.Outline = 0.02f;
        look.Drop = 0.03f;
        look.HalfHeight = 0.4f * tile.Scale;
        look.GlossCentre = tile.Centre + Vec2{-0.03f, -0.1f} * (tile.Scale / 0.3f);
        look.GlossRadii = Vec2{0.09f, 0.05f} * (tile.Scale / 0.3f);
        // Reaches a full scale to each side, twice a unit tile's half side, which leaves room for
        // turned corners, outline and drop.
        look.Box = PaintBox::Around(tile.Centre, tile.Scale, tile.Scale);
        paint::Glossy(canvas, shape, Palette::Tiles[size_t(tile.Color)], look);
    }
}

// A round plate like the music and sound switches, in `plate`, with a white glyph.
template <class Glyph>
void IconButton(PaintCanvas& canvas, Color plate, Glyph&& glyph) {
    const Color lip = Darken(plate, 0.3f);
    auto disc = [](Vec2 p) { return sdf::Circle(p - Vec2{0, -0.02f}, 0.38f); };
    // The same disc 0.06 lower, so that a crescent of it shows below the plate as the button's
    // thickness.
    auto under = [](Vec2 p) { return sdf::Circle(p - Vec2{0, 0.04f}, 0.38f); };
    paint::SoftShadow(canvas, under, {0, 0.03f}, 0.01f, 0.35f);
    // One outline around both discs, painted before either, so no dark line runs between plate and
    // lip.
    paint::Outline(
        canvas, [&](Vec2 p) { return sdf::Union(disc(p), under(p)); }, 0.035f, Darken(lip, 0.4f));
    canvas.Fill(under, lip);
    paint::GradientBody(canvas, disc, plate, 0.38f);
    // The glyph is used twice, for outline and fill, so it is passed by name and not forwarded.
    paint::Outline(canvas, glyph, 0.03f, Darken(lip, 0.45f));
    canvas.Fill(glyph, Color::White());
    paint::Gloss(canvas, disc, 0.05f, {0, -0.2f}, {0.24f, 0.1f}, 0.35f);
}

float GearShape(Vec2 p) {
    // Centred like the disc in IconButton; moving one without the other would put the gear off
    // centre.
    const Vec2 q = p - Vec2{0, -0.02f};
    float d = sdf::Circle(q, 0.16f);
    for (int tooth = 0; tooth < 8; ++tooth) {
        // Turning the point by 45 degrees for each tooth lets one box at the top stand for all
        // eight.
        const sdf::Rotation turn(float(tooth) * Pi / 4);
        d = sdf::Union(d, sdf::RoundBox(turn(q) - Vec2{0, -0.17f}, {0.05f, 0.06f}, 0.015f));
    }
    // The hole of radius 0.07 stays clear of the teeth, whose inner edges lie 0.11 from the
    // centre.
    return sdf::Subtract(d, sdf::Circle(q, 0.07f));
}

// Grass colours the top, Cliff the rock beneath and Crown the three round shapes standing on the
// grass.
struct IslandLook {
    Color Grass, Cliff, Crown;
};

// Meadow, dunes, ice, candy, volcano and the night forest; then the grey of a map to come.
constexpr std::array<IslandLook, 7> Islands = {{
    {Color::Rgb(0x72D25E), Color::Rgb(0xB47C48), Color::Rgb(0x2F9A4C)},
    {Color::Rgb(0xF5CD6E), Color::Rgb(0xCC8B40), Color::Rgb(0x4DA957)},
    {Color::Rgb(0xEAF7FF), Color::Rgb(0x79AEDC), Color::Rgb(0x9AD6F4)},
    {Color::Rgb(0xFF9FCD), Color::Rgb(0xB06BD0), Color::Rgb(0xFFE066)},
    {Color::Rgb(0x9A7B6E), Color::Rgb(0x5E4137), Color::Rgb(0xFF7043)},
    {Color::Rgb(0x6E7CD0), Color::Rgb(0x3A45A0), Color::Rgb(0xFFF176)},
    {Color::Rgb(0xB9B6C4), Color::Rgb(0x85808F), Color::Rgb(0x9E9AA8)},
}};

}  // namespace

void HomeBackground(PaintCanvas& canvas) {
    const Vec2 half = canvas.Size() * 0.5f;
    Sky(canvas, half);
    PaintHills(canvas);
    PaintTiles(canvas);
}

void SettingsIcon(PaintCanvas& canvas) {
    IconButton(canvas, Color::Rgb(0x3E8EF0), GearShape);
}

void RateIcon(PaintCanvas& canvas) {
    IconButton(canvas, Color::Rgb(0xF29A2E), [](Vec2 p) {
        // Subtracting 0.02 grows the star and rounds its points.
        return sdf::Star5(p - Vec2{0, 0.0f}, 0.23f, 0.5f) - 0.02f;
    });
}

void MapsBackground(PaintCanvas& canvas) {
    const Vec2 half = canvas.Size() * 0.5f;
    constexpr Color top = Color::Rgb(0x86DCF8), bottom = Color::Rgb(0x2475C4);
    canvas.Fill(
        [&](Vec2 p) {
            return sdf::RoundBox(p, half + Vec2{0.1f, 0.1f}, 0);
        },
        [&](Vec2 p, float) { return paint::Mix(top, bottom, paint::Clamp01(p.y / half.y * 0.5f + 0.5f)); });
    // Eleven rows 0.48 apart cover y from -2.4 to 2.4. The row number also shifts the waves and
    // their gaps, so the rows don't line up.
    for (int row = -5; row <= 5; ++row) {
        const float y = float(row) * 0.48f;
        canvas.Fill(
            [&](Vec2 p) {
                const float wave = y + 0.05f * std::sin(p.x * 6 + float(row) * 1.7f);
                // The first term is a thin band along the wave; the second keeps it only where the
                // sine lies within 0.55 of zero, which cuts the line into dashes.
                return sdf::Intersect(std::fabs(p.y - wave) - 0.012f,
                                      std::fabs(std::sin(p.x * 2.2f + float(row))) - 0.55f);
            },
            Color{1, 1, 1, 0.16f});
    }
}

void MapIsland(PaintCanvas& canvas, int map) {
    // Both bounds are tested before the cast, so a negative map takes entry 6 instead of becoming
    // a huge index.
    const IslandLook& look = Islands[size_t(map >= 0 && map < 6 ? map : 6)];
    auto top = [](Vec2 p) { return sdf::Ellipse(p - Vec2{0, -0.12f}, {1.32f, 0.42f}); };
    // A rocky underside: a shallow bowl with a ragged lower edge.
    auto cliff = [](Vec2 p) {
        // Two sines of different frequency change the bowl's depth by up to 0.1 either way,
        // between 0.52 and 0.72.
        const float ragged = 0.06f * std::sin(p.x * 9) + 0.04f * std::sin(p.x * 23 + 1);
        // The second term is negative below y = -0.12, the middle of the grass ellipse, so no rock
        // appears above it.
        return sdf::Intersect(sdf::Ellipse(p - Vec2{0, 0.0f}, {1.22f, 0.62f + ragged}), -(p.y + 0.12f));
    };
    auto land = [&](Vec2 p) { return sdf::Union(top(p), cliff(p)); };
    // The shadow on the water goes first, so the island covers its upper part.
    canvas.Fill(
        [](Vec2 p) {
            return sdf::Ellipse(p - Vec2{0, 0.72f}, {1.25f, 0.14f});
        },
        Color{0.05f, 0.15f, 0.35f, 0.3f}, 0.06f);
    paint::Outline(canvas, land, 0.04f, Darken(look.Cliff, 0.5f));
    paint::GradientBody(canvas, cliff, look.Cliff, 0.6f);
    canvas.Fill(
        [&](Vec2 p) {
            // Slanted darker streaks, held 0.05 inside the rock so they don't touch its outline.
            return sdf::Intersect(cliff(p) + 0.05f, std::fabs(std::sin(p.x * 7 + p.y * 3)) - 0.25f);
        },
        WithAlpha(Darken(look.Cliff, 0.35f), 0.5f));
    paint::Outline(canvas, top, 0.025f, Darken(look.Grass, 0.35f));
    paint::GradientBody(canvas, top, look.Grass, 0.42f);
    paint::Gloss(canvas, top, 0.06f, {-0.2f, -0.32f}, {0.85f, 0.13f}, 0.4f);
    for (auto [at, radius] : {std::pair{Vec2{-0.78f, -0.3f}, 0.2f}, std::pair{Vec2{0.72f, -0.34f}, 0.24f},
                              std::pair{Vec2{0.25f, -0.42f}, 0.15f}}) {
        auto crown = [&](Vec2 p) { return sdf::Circle(p - at, radius); };
        paint::GlossyLook crownLook;
        crownLook.Outline = 0.03f;
        crownLook.Drop = 0.04f;
        crownLook.HalfHeight = radius;
        crownLook.GlossCentre = at + Vec2{-radius * 0.3f, -radius * 0.45f};
        crownLook.GlossRadii = {radius * 0.45f, radius * 0.25f};
        // One and a half radii leave room for outline and drop: a radius of 0.2 gives 0.1 to spare
        // for 0.03 and 0.04.
        crownLook.Box = PaintBox::Around(at, radius * 1.5f, radius * 1.5f);
        paint::Glossy(canvas, crown, look.Crown, crownLook);
    }
}

void Padlock(PaintCanvas& canvas) {
    auto body = [](Vec2 p) { return sdf::RoundBox(p - Vec2{0, 0.12f}, {0.27f, 0.21f}, 0.07f); };
    auto shackle = [](Vec2 p) {
        const Vec2 q = p - Vec2{0, -0.1f};
        // A ring cut off at y = -0.02. The body's top edge is at -0.09, so the cut ends lie behind
        // it, and the body must be painted after the shackle.
        return sdf::Intersect(std::fabs(sdf::Circle(q, 0.17f)) - 0.05f, q.y - 0.08f);
    };
    auto whole = [&](Vec2 p) { return sdf::Union(body(p), shackle(p)); };
    paint::SoftShadow(canvas, whole, {0, 0.04f}, 0.02f, 0.35f);
    paint::Outline(canvas, whole, 0.035f, Darken(Palette::GoldDark, 0.45f));
    paint::GradientBody(canvas, shackle, Palette::Metal, 0.2f);
    paint::GradientBody(canvas, body, Palette::Gold, 0.21f);
    auto keyhole = [](Vec2 p) {
        return sdf::Union(sdf::Circle(p - Vec2{0, 0.08f}, 0.055f),
                          sdf::RoundBox(p - Vec2{0, 0.16f}, {0.025f, 0.07f}, 0.01f));
    };
    canvas.Fill(keyhole, Darken(Palette::GoldDark, 0.5f));
    paint::Gloss(canvas, body, 0.04f, {-0.05f, 0.0f}, {0.18f, 0.06f}, 0.4f);
}

}  // namespace chainfall::paintings
