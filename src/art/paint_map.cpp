// The level map's pieces: the level buttons (played, current, locked), the dots of the path,
// the avatar that walks it, ground patches and the scenery along the way. Scenery is painted
// in light greys so that each map tints it to its own colours.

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

// LevelBadge works out its outline shades from these colours, so changing one of them recolours a
// whole button.
constexpr Color Played = Color::Rgb(0x3E8EF0);
constexpr Color Current = Color::Rgb(0xFF9A1F);
constexpr Color Locked = Color::Rgb(0xA9A4BC);
// Bark is darker than Leafy, so a trunk still stands apart from its crown when one tint covers
// both.
constexpr Color Bark = Color::Rgb(0x8A8A8A);
constexpr Color Leafy = Color::Rgb(0xEDEDED);

// A round badge with a white ring: the face of every level button.
void LevelBadge(PaintCanvas& canvas, Color base) {
    // The rim stops 0.08 short of the canvas edge, which leaves room for the outline and shadow
    // outside it. The face is 0.09 smaller again, and that step is the white ring: on a canvas 1.2
    // wide the rim has radius 0.52 and the face 0.43.
    const float outer = canvas.Size().x * 0.5f - 0.08f;
    auto rim = [outer](Vec2 p) { return sdf::Circle(p, outer); };
    auto face = [outer](Vec2 p) { return sdf::Circle(p, outer - 0.09f); };
    // Layers go on from back to front. The white rim has to be filled before the face's outline
    // and body, or it would cover them.
    paint::SoftShadow(canvas, rim, {0, 0.05f}, 0.02f, 0.35f);
    paint::Outline(canvas, rim, 0.035f, Darken(base, 0.55f));
    canvas.Fill(rim, Color::White());
    paint::Outline(canvas, face, 0.015f, Darken(base, 0.3f));
    paint::GradientBody(canvas, face, base, outer);
    paint::Gloss(canvas, face, 0.04f, {-0.04f, -outer * 0.45f}, {outer * 0.55f, outer * 0.28f}, 0.45f);
}

void Padlock(PaintCanvas& canvas) {
    const Color metal = Color::Rgb(0x5E5873);
    auto shackle = [](Vec2 p) { return std::fabs(sdf::Circle(p - Vec2{0, -0.1f}, 0.14f)) - 0.045f; };
    auto upper = [](Vec2 p) { return p.y - -0.02f; };
    canvas.Fill([&](Vec2 p) { return sdf::Intersect(shackle(p), -upper(p)); }, metal);
    // The lock is measured in fixed units, not from the canvas size: its body spans y from -0.06
    // to 0.26 on any badge.
    auto body = [](Vec2 p) { return sdf::RoundBox(p - Vec2{0, 0.1f}, {0.22f, 0.16f}, 0.05f); };
    paint::Outline(canvas, body, 0.025f, Darken(metal, 0.4f));
    paint::GradientBody(canvas, body, Lighten(metal, 0.15f), 0.2f);
    // The keyhole goes on after the body, which would otherwise cover it.
    canvas.Fill([](Vec2 p) { return sdf::Circle(p - Vec2{0, 0.08f}, 0.045f); }, Darken(metal, 0.5f));
}

// A trunk standing on the ground line at y = 0.45 of a one-unit sprite.
void Trunk(PaintCanvas& canvas, float halfWidth, float top) {
    auto trunk = [=](Vec2 p) {
        // The centre lies midway between top and ground and the half-height is half the gap, so
        // the box fills exactly that span: a top of 0.05 gives centre 0.25 and half-height 0.2.
        // The value of top must stay below 0.45, or the half-height turns negative.
        return sdf::RoundBox(p - Vec2{0, (top + 0.45f) / 2}, {halfWidth, (0.45f - top) / 2}, 0.02f);
    };
    paint::Outline(canvas, trunk, 0.025f, Darken(Bark, 0.5f));
    paint::GradientBody(canvas, trunk, Bark, 0.2f);
}

// The glossy look of scenery, painted light for tinting.
paint::GlossyLook SceneryLook(float halfHeight, Vec2 glossCentre, Vec2 glossRadii, float glossAlpha) {
    // Fields not set here, such as Drop, keep their defaults. The caller gets its own copy and may
    // adjust it, as MapCrystal does.
    paint::GlossyLook look;
    look.Outline = 0.03f;
    look.HalfHeight = halfHeight;
    look.GlossCentre = glossCentre;
    look.GlossRadii = glossRadii;
    look.GlossAlpha = glossAlpha;
    return look;
}

// The ellipse is centred on y = 0.45, the ground line Trunk also uses. Callers paint it first, so
// that whatever stands there covers the middle of it.
void GroundShadow(PaintCanvas& canvas, float halfWidth) {
    canvas.Fill(
        [=](Vec2 p) {
            return sdf::Ellipse(p - Vec2{0, 0.45f}, {halfWidth, 0.05f});
        },
        Color{0.1f, 0.08f, 0.15f, 0.25f}, 0.03f);
}

}  // namespace

void LevelPlayedButton(PaintCanvas& canvas) {
    LevelBadge(canvas, Played);
}

// Brighter than the others, with a warm glow around it.
void LevelCurrentButton(PaintCanvas& canvas) {
    const float outer = canvas.Size().x * 0.5f;
    canvas.Fill([outer](Vec2 p) { return sdf::Circle(p, outer - 0.1f); },
                [outer](Vec2 p, float) {
                    // The alpha falls in a straight line from 0.7 at the centre to nothing at half
                    // the canvas width, so halfway out it is 0.35. The badge is painted afterwards
                    // and hides the strong middle.
                    const float t = paint::Clamp01(p.Length() / outer);
                    return WithAlpha(Color::Rgb(0xFFE36B), 0.7f * (1 - t));
                },
                0.08f);
    LevelBadge(canvas, Current);
}

void LevelLockedButton(PaintCanvas& canvas) {
    LevelBadge(canvas, Locked);
    // The padlock must follow the badge, whose filled face would hide it.
    Padlock(canvas);
}

void MapDot(PaintCanvas& canvas) {
    // The 0.04 margin keeps the 0.02 outline inside the canvas.
    const float r = canvas.Size().x * 0.5f - 0.04f;
    auto dot = [r](Vec2 p) { return sdf::Circle(p, r); };
    paint::SoftShadow(canvas, dot, {0, 0.02f}, 0.005f, 0.3f);
    paint::Outline(canvas, dot, 0.02f, Color::Grey(0.55f));
    canvas.Fill(dot, Color::White());
}

void MapPatch(PaintCanvas& canvas) {
    const Vec2 half = canvas.Size() * 0.5f;
    canvas.Fill([&](Vec2 p) { return sdf::Ellipse(p, half * 0.9f); },
                [&](Vec2 p, float) {
                    // Dividing by the half-size turns the oval into a unit circle, so the fade
                    // follows the patch at any aspect ratio. The ellipse ends at t = 0.9, where
                    // the alpha has dropped from 0.85 to 0.535. Neither side of the canvas may be
                    // zero.
                    const float t = paint::Clamp01(Vec2{p.x / half.x, p.y / half.y}.Length());
                    return WithAlpha(Color::White(), 0.85f - 0.35f * t);
                },
                0.12f);
}

// A pin with a smiling face: where the player stands on the map.
void MapAvatar(PaintCanvas& canvas) {
    const Color body = Color::Rgb(0xE8304A), skin = Color::Rgb(0xFFD9B0);
    auto pin = [](Vec2 p) {
        const float head = sdf::Circle(p - Vec2{0, -0.12f}, 0.36f);
        // Negating y turns the triangle over so that it points down. The smooth union then melts
        // it into the head instead of leaving a crease where they meet.
        const float tip = sdf::Triangle(Vec2{p.x, -(p.y - 0.3f)}, 0.26f);
        return sdf::SmoothUnion(head, tip, 0.12f);
    };
    paint::SoftShadow(canvas, pin, {0.02f, 0.04f}, 0.01f, 0.35f);
    paint::Outline(canvas, pin, 0.04f, Darken(body, 0.55f));
    paint::GradientBody(canvas, pin, body, 0.45f);
    // The face shares the head's centre, so 0.11 of the body colour shows evenly around it (0.36
    // less 0.25). Move both together.
    auto face = [](Vec2 p) { return sdf::Circle(p - Vec2{0, -0.12f}, 0.25f); };
    paint::Outline(canvas, face, 0.02f, Darken(skin, 0.45f));
    paint::GradientBody(canvas, face, skin, 0.25f);
    for (float x : {-0.09f, 0.09f})
        canvas.Fill([x](Vec2 p) { return sdf::Ellipse(p - Vec2{x, -0.16f}, {0.035f, 0.05f}); }, Palette::Ink);
    canvas.Fill(
        [](Vec2 p) {
            // The smile is a thin ring cut by a half-plane: y grows downwards, so keeping y above
            // -0.08 in value leaves only the lower arc, curved like a grin.
            return sdf::Intersect(std::fabs(sdf::Circle(p - Vec2{0, -0.1f}, 0.1f)) - 0.018f, -(p.y - -0.08f));
        },
        Palette::Ink);
    for (float x : {-0.16f, 0.16f})
        canvas.Fill(
            [x](Vec2 p) {
                return sdf::Circle(p - Vec2{x, -0.06f}, 0.04f);
            },
            WithAlpha(Color::Rgb(0xFF7A8A), 0.6f), 0.02f);
    // The gloss comes last, so it lies over the face as well as the body.
    paint::Gloss(canvas, pin, 0.05f, {-0.1f, -0.35f}, {0.15f, 0.07f}, 0.5f);
}

void MapTree(PaintCanvas& canvas) {
    GroundShadow(canvas, 0.3f);
    Trunk(canvas, 0.06f, 0.05f);
    // The middle ball reaches down to y = 0.11 and the trunk starts at 0.05, so the crown, painted
    // later, hides the trunk's top.
    auto crown = [](Vec2 p) {
        return sdf::SmoothUnion(
            sdf::Circle(p - Vec2{0, -0.15f}, 0.26f),
            sdf::Union(sdf::Circle(p - Vec2{-0.2f, 0.02f}, 0.18f), sdf::Circle(p - Vec2{0.2f, 0.02f}, 0.18f)),
            0.06f);
    };
    paint::Glossy(canvas, crown, Leafy, SceneryLook(0.35f, {-0.08f, -0.28f}, {0.14f, 0.08f}, 0.4f));
}

void MapPine(PaintCanvas& canvas) {
    GroundShadow(canvas, 0.25f);
    Trunk(canvas, 0.05f, 0.25f);
    auto tiers = [](Vec2 p) {
        // The huge start value loses to the first tier in the union. Going up, each tier sits 0.2
        // higher and is 0.06 smaller: centres 0.18, -0.02 and -0.22, sizes 0.3, 0.24 and 0.18.
        // Taking 0.02 off the distance swells each triangle and rounds its corners.
        float d = 1e9f;
        for (int i = 0; i < 3; ++i)
            d = sdf::Union(
                d, sdf::Triangle(p - Vec2{0, 0.18f - 0.2f * float(i)}, 0.3f - 0.06f * float(i)) - 0.02f);
        return d;
    };
    paint::Glossy(canvas, tiers, Leafy, SceneryLook(0.4f, {-0.06f, -0.2f}, {0.08f, 0.12f}, 0.3f));
}

void MapCactus(PaintCanvas& canvas) {
    GroundShadow(canvas, 0.22f);
    auto cactus = [](Vec2 p) {
        const float stem = sdf::Segment(p, {0, 0.4f}, {0, -0.3f}, 0.1f);
        // An arm is two strokes, one outwards and one upwards, that share an end point; equal
        // thickness makes the elbow smooth. The arms leave the stem at different heights so the
        // cactus isn't symmetrical.
        const float left = sdf::Union(sdf::Segment(p, {0, 0.1f}, {-0.2f, 0.1f}, 0.06f),
                                      sdf::Segment(p, {-0.2f, 0.1f}, {-0.2f, -0.1f}, 0.06f));
        const float right = sdf::Union(sdf::Segment(p, {0, -0.02f}, {0.19f, -0.02f}, 0.06f),
                                       sdf::Segment(p, {0.19f, -0.02f}, {0.19f, -0.2f}, 0.06f));
        return sdf::Union(stem, sdf::Union(left, right));
    };
    paint::Glossy(canvas, cactus, Leafy, SceneryLook(0.4f, {-0.03f, -0.15f}, {0.04f, 0.14f}, 0.35f));
}

void MapRock(PaintCanvas& canvas) {
    GroundShadow(canvas, 0.34f);
    auto rock = [](Vec2 p) {
        // The boulders reach down to 0.45 and 0.44, so both rest on the ground line.
        return sdf::SmoothUnion(sdf::Ellipse(p - Vec2{-0.08f, 0.25f}, {0.26f, 0.2f}),
                                sdf::Ellipse(p - Vec2{0.17f, 0.3f}, {0.16f, 0.14f}), 0.05f);
    };
    paint::Glossy(canvas, rock, Leafy, SceneryLook(0.2f, {-0.14f, 0.14f}, {0.1f, 0.05f}, 0.4f));
}

// Painted in colour: a tint of white keeps it as it is.
void MapFlowers(PaintCanvas& canvas) {
    // Spots and petals are matched by index, and the loop below runs over exactly four, so the two
    // lists and its limit must change together.
    const Vec2 spots[] = {{-0.22f, 0.2f}, {0.05f, 0.3f}, {0.25f, 0.15f}, {-0.02f, 0.05f}};
    const Color petals[] = {Color::Rgb(0xFF5CA8), Color::Rgb(0xFFC927), Color::Rgb(0xFFFFFF),
                            Color::Rgb(0x9152EE)};
    for (int i = 0; i < 4; ++i) {
        const Vec2 c = spots[i];
        canvas.Fill(
            [c](Vec2 p) {
                return sdf::Segment(p, c, c + Vec2{0, 0.2f}, 0.015f);
            },
            Color::Rgb(0x3FA34D));
        auto flower = [c](Vec2 p) {
            const Vec2 q = p - c;
            const float angle = std::atan2(q.y, q.x);
            // The cosine makes the radius swing five times per turn between 0.095 at a petal's tip
            // and 0.045 between petals. This is only roughly a distance, good enough for a thin
            // outline.
            return q.Length() - (0.07f + 0.025f * std::cos(5 * angle));
        };
        paint::Outline(canvas, flower, 0.015f, Darken(petals[i], 0.45f));
        canvas.Fill(flower, petals[i]);
        canvas.Fill([c](Vec2 p) { return sdf::Circle(p - c, 0.03f); }, Color::Rgb(0xFFE36B));
    }
}

void MapCrystal(PaintCanvas& canvas) {
    GroundShadow(canvas, 0.28f);
    // Tilts and heights are matched by index, and shards are painted in that order, later ones
    // over earlier ones.
    const float tilts[] = {-0.35f, 0, 0.4f};
    const float heights[] = {0.28f, 0.42f, 0.24f};
    paint::GlossyLook look = SceneryLook(0.3f, {-0.02f, 0}, {0.03f, 0.1f}, 0.6f);
    look.Outline = 0.025f;
    look.Drop = 0;
    for (int i = 0; i < 3; ++i) {
        const sdf::Rotation turn(tilts[i]);
        const float h = heights[i];
        auto shard = [&turn, h](Vec2 p) {
            // Each shard turns about its foot at (0, 0.42). The rhombus is centred h above that
            // point with half-height h, so its lower tip stays on the foot at any tilt; the
            // upright one, h = 0.42, reaches up to y = -0.42.
            const Vec2 q = turn(p - Vec2{0, 0.42f});
            return sdf::Rhombus(q - Vec2{0, -h}, {0.09f, h});
        };
        paint::Glossy(canvas, shard, Leafy, look);
    }
}

}  // namespace chainfall::paintings
