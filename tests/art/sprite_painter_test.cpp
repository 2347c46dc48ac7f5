/*
 * Looks up sprite recipes by name, paints them into bitmaps and measures the pixels for hue,
 * coverage and lightness, with no window or running game. The helpers turn pixels into numbers,
 * which the tests compare with the palette or with one another. The atlas tests follow a second
 * path: CreateAtlas reserves a sprite of known size for each recipe, and PaintAll or Paint by name
 * fills in the pixels later. Most limits are tolerances rather than exact values, so the art may
 * be reworked as long as the pictures stay recognisable and distinct.
 */
#include "art/sprite_painter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "art/palette.h"
#include "art/sprite_names.h"

namespace chainfall {
namespace {

using platform::Bitmap;
using platform::Color;

// Takes channels from 0 to 1 and returns degrees. Adding 6 before the remainder keeps the red case
// from going negative: (1, 0, 0.5) gives -0.5 + 6 = 5.5, or 330 degrees. A grey returns 0, the
// same as pure red, so the result means little for colours without saturation.
float Hue(float r, float g, float b) {
    float maxC = std::max({r, g, b}), minC = std::min({r, g, b});
    float chroma = maxC - minC;
    if (chroma <= 0) return 0;
    float h = maxC == r   ? std::fmod((g - b) / chroma + 6, 6.f)
              : maxC == g ? (b - r) / chroma + 2
                          : (r - g) / chroma + 4;
    return h * 60;
}

// Hues lie on a circle, so 355 and 5 are 10 apart, not 350.
float HueDistance(float a, float b) {
    float d = std::fabs(a - b);
    return std::min(d, 360 - d);
}

// Starting at byte 3 and stepping by 4 reads just the alpha of each RGBA pixel. Those at 128 or
// below count as uncovered, which leaves out faint edges and glows. Two masks can be compared
// index by index only when their pictures have the same size.
std::vector<bool> Coverage(const Bitmap& image) {
    std::vector<bool> mask;
    for (size_t i = 3; i < image.Pixels.size(); i += 4) mask.push_back(image.Pixels[i] > 128);
    return mask;
}

// The index starts at 0, while the failure messages number tiles from 1. The density multiplies
// the reference resolution, so 1 paints at reference size.
Bitmap PaintTile(int colorIndex, float density = 1) {
    const SpriteRecipe* recipe = SpriteCatalog::Find(sprite_names::Tiles[size_t(colorIndex)]);
    EXPECT_NE(recipe, nullptr);
    return SpritePainter::Paint(*recipe, SpritePainter::ReferencePixelsPerUnit * density);
}

TEST(SpriteCatalog, KnowsEveryNameTheGameAsksFor) {
    // Spelled out as text rather than taken from sprite_names, so renaming a sprite in both the
    // catalogue and the constants still fails here.
    std::vector<std::string> names = {"tile_glow",
                                      "booster_marker",
                                      "arrow_horizontal",
                                      "arrow_vertical",
                                      "arrow_diagonal_left",
                                      "arrow_diagonal_right",
                                      "slot_Ice",
                                      "slot_Ice2",
                                      "slot_Ice3",
                                      "slot_Jelly",
                                      "slot_Jelly2",
                                      "slot_Jelly3",
                                      "overlay_Vines",
                                      "overlay_Cage",
                                      "overlay_Jelly",
                                      "blocker_Stone",
                                      "blocker_Stone2",
                                      "blocker_Stone3",
                                      "blocker_Wood",
                                      "blocker_Wood2",
                                      "blocker_Wood3",
                                      "blocker_Jam",
                                      "collectible_Cake",
                                      "collectible_Cupcake",
                                      "collectible_Donut",
                                      "hole_image",
                                      "cell_bg_light",
                                      "cell_bg_dark",
                                      "down_arrow",
                                      "knife",
                                      "particle",
                                      "star_on",
                                      "star_off",
                                      "tick",
                                      "panel",
                                      "button",
                                      "bar_bg",
                                      "bar_fill",
                                      "character"};
    for (std::string_view tile : sprite_names::Tiles) names.emplace_back(tile);
    // Enum values are walked as plain integers, so one added past these bounds stays unchecked
    // until the bound is raised.
    for (int i = 0; i <= 7; ++i) names.emplace_back(sprite_names::Blocker(BlockerType(i)));
    for (int i = 0; i <= 17; ++i) names.emplace_back(sprite_names::Slot(SlotType(i)));
    for (int i = 0; i <= 6; ++i) names.emplace_back(sprite_names::Booster(BoosterType(i)));
    for (int i = 0; i <= 2; ++i) names.emplace_back(sprite_names::Collectible(CollectibleType(i)));
    for (const std::string& name : names) {
        // An empty name asks for no picture, so it needs no recipe.
        if (name.empty()) continue;
        EXPECT_NE(SpriteCatalog::Find(name), nullptr) << name;
    }
    EXPECT_EQ(SpriteCatalog::Find("tile_Color7"), nullptr);
}

TEST(SpriteCatalog, SizesAreKnownWithoutPainting) {
    // Creating the atlas only reserves entries: it has no pages and the sprites have texture -1,
    // yet their sizes can already be read. A tile stays 1 by 1 at density 2 because sizes are in
    // board units, not pixels.
    platform::SpriteAtlas atlas = SpritePainter::CreateAtlas(2);
    EXPECT_EQ(atlas.Size(), SpriteCatalog::All().size());
    EXPECT_EQ(atlas.PageCount(), 0);
    for (std::string_view tile : sprite_names::Tiles) {
        const platform::Sprite* sprite = atlas.Find(tile);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->Size, (platform::Vec2{1, 1})) << tile;
        EXPECT_EQ(sprite->Texture, -1);
    }
}

TEST(SpritePainter, EveryTileShowsItsOwnColourAtTheCentre) {
    for (int i = 0; i < 6; ++i) {
        Bitmap tile = PaintTile(i);
        const uint8_t* centre = tile.At(tile.Width / 2, tile.Height / 2);
        Color expected = Palette::Tiles[size_t(i)];
        // The centre has to be fully opaque, or what lies beneath the tile would tint the colour
        // measured next.
        EXPECT_EQ(centre[3], 255) << "tile " << i + 1;
        float hue = Hue(centre[0] / 255.f, centre[1] / 255.f, centre[2] / 255.f);
        EXPECT_LT(HueDistance(hue, Hue(expected.r, expected.g, expected.b)), 8)
            << "tile " << i + 1 << " hue " << hue;
    }
}

// One sufficient gap is enough for a pair, so two colours close in hue may still be told apart by
// lightness. The inner loop starts at a + 1, which compares each of the 15 pairs once.
TEST(SpritePainter, TileColoursAreFarApartInHueOrLightness) {
    for (int a = 0; a < 6; ++a) {
        for (int b = a + 1; b < 6; ++b) {
            Color p = Palette::Tiles[size_t(a)], q = Palette::Tiles[size_t(b)];
            float hueGap = HueDistance(Hue(p.r, p.g, p.b), Hue(q.r, q.g, q.b));
            // The weights add up to 1, so lightness runs from 0 to 1 and the limit of 0.15 is 15
            // percent of the full range.
            float lightGap = std::fabs((p.r * 0.3f + p.g * 0.59f + p.b * 0.11f) -
                                       (q.r * 0.3f + q.g * 0.59f + q.b * 0.11f));
            EXPECT_TRUE(hueGap > 30 || lightGap > 0.15f) << a + 1 << " vs " << b + 1;
        }
    }
}

TEST(SpritePainter, EveryTileHasItsOwnShape) {
    std::vector<std::vector<bool>> masks;
    for (int i = 0; i < 6; ++i) masks.push_back(Coverage(PaintTile(i)));
    for (int a = 0; a < 6; ++a) {
        for (int b = a + 1; b < 6; ++b) {
            // Measures overlap as shared pixels divided by pixels covered by either tile, where
            // identical shapes give 1. With 80 shared of 100 the result is 0.8 and passes; with 95
            // of 100 it fails. Tiles are all 1 by 1 units and painted at one density, so index k
            // is the same spot in both masks.
            size_t both = 0, either = 0;
            for (size_t k = 0; k < masks[size_t(a)].size(); ++k) {
                both += masks[size_t(a)][k] && masks[size_t(b)][k];
                either += masks[size_t(a)][k] || masks[size_t(b)][k];
            }
            EXPECT_LT(double(both) / double(either), 0.9) << "tiles " << a + 1 << " and " << b + 1;
        }
    }
}

// Mean grey of a floor where a round tile on it leaves it showing (the corners and edges of the
// cell), laid over the light board square as on the board.
float VisibleFloorGrey(std::string_view name) {
    const Color under = Palette::CellLight;
    std::vector<float> grey;
    const int side = int(SpritePainter::ReferencePixelsPerUnit);
    Bitmap floor(side, side);  // the bare board: nothing over it
    if (!name.empty()) {
        const SpriteRecipe* recipe = SpriteCatalog::Find(name);
        EXPECT_NE(recipe, nullptr) << name;
        if (recipe) floor = SpritePainter::Paint(*recipe, SpritePainter::ReferencePixelsPerUnit);
    }
    for (int y = 0; y < floor.Height; ++y)
        for (int x = 0; x < floor.Width; ++x) {
            // Maps pixel centres to the range -0.5 to 0.5 across the cell. The half-pixel offset
            // keeps opposite sides symmetric: at width 100, columns 0 and 99 give -0.495 and
            // 0.495.
            const float u = (x + 0.5f) / floor.Width - 0.5f, v = (y + 0.5f) / floor.Height - 0.5f;
            // Everything within 0.42 of the centre counts as hidden by the tile. What remains is a
            // thin strip at the middle of each edge and most of the corners, which reach out to
            // about 0.71.
            if (std::hypot(u, v) < 0.42f) continue;
            const uint8_t* p = floor.At(x, y);
            const float a = p[3] / 255.f;
            // Blends the floor over the board by its alpha: 0 leaves the board colour, 1 replaces
            // it. A white channel at alpha 0.4 over 0.5 gives 0.4 + 0.3 = 0.7.
            auto over = [a](uint8_t c, float base) { return c / 255.f * a + base * (1 - a); };
            grey.push_back(0.2126f * over(p[0], under.r) + 0.7152f * over(p[1], under.g) +
                           0.0722f * over(p[2], under.b));
        }
    float sum = 0;
    for (float g : grey) sum += g;
    return grey.empty() ? 0 : sum / float(grey.size());
}

// Every floor and every step of it reads apart at a glance from the others and from the bare
// board, even without colour: what shows of it around a tile has its own lightness.
TEST(SpritePainter, FloorsAndTheirStepsDifferInLightnessAroundATile) {
    // The order matters, as the checks at the end go by index: 0 is the bare board, 1 to 3 are ice
    // and 4 to 6 are jelly.
    const std::vector<std::string_view> floors = {"",           "slot_Ice",    "slot_Ice2",  "slot_Ice3",
                                                  "slot_Jelly", "slot_Jelly2", "slot_Jelly3"};
    std::vector<float> grey;
    for (std::string_view floor : floors) grey.push_back(VisibleFloorGrey(floor));
    for (size_t a = 0; a < floors.size(); ++a)
        for (size_t b = a + 1; b < floors.size(); ++b)
            EXPECT_GT(std::fabs(grey[a] - grey[b]), 0.07f)
                << (floors[a].empty() ? "bare board" : floors[a]) << " " << grey[a] << " vs " << floors[b]
                << " " << grey[b];
    EXPECT_GT(grey[1], grey[2]) << "ice darkens with each step it still takes";
    EXPECT_GT(grey[2], grey[3]);
    EXPECT_GT(grey[4], grey[5]) << "so does jelly";
    EXPECT_GT(grey[5], grey[6]);
}

TEST(SpritePainter, PaintsEverySpriteAtTheAtlasDensity) {
    platform::SpriteAtlas atlas = SpritePainter::CreateAtlas(1.5f);
    // Taken before painting and compared afterwards: PaintAll has to fill the reserved entry in
    // place, so that pointers handed out earlier still lead to the sprite.
    const platform::Sprite* reserved = atlas.Find("panel");
    SpritePainter::PaintAll(atlas);
    EXPECT_EQ(atlas.Find("panel"), reserved);
    for (const SpriteRecipe& recipe : SpriteCatalog::All()) {
        EXPECT_TRUE(atlas.HasPixels(recipe.Name)) << recipe.Name;
        Bitmap image = SpritePainter::Paint(recipe, 150);
        // The width is rounded to the nearest pixel, halves upward: 0.75 units at 150 pixels per
        // unit is 112.5, which becomes 113.
        EXPECT_EQ(image.Width, std::lround(recipe.Size.x * 150)) << recipe.Name;
        size_t ink = 0;
        for (size_t i = 3; i < image.Pixels.size(); i += 4) ink += image.Pixels[i] > 0;
        // Dividing by 4 gives the pixel count and by 50 takes two percent of it. A 150 by 150
        // picture has 22500 pixels, so more than 450 need some alpha.
        EXPECT_GT(ink, image.Pixels.size() / 4 / 50) << recipe.Name << " is (nearly) empty";
    }
}

TEST(SpritePainter, PaintsOnDemand) {
    platform::SpriteAtlas atlas = SpritePainter::CreateAtlas(1);
    EXPECT_TRUE(SpritePainter::Paint("tile_Color3", atlas));
    EXPECT_TRUE(atlas.HasPixels("tile_Color3"));
    // Painting one sprite has to leave the others unpainted, or painting on demand would save
    // nothing.
    EXPECT_FALSE(atlas.HasPixels("tile_Color4"));
    EXPECT_TRUE(SpritePainter::Paint("tile_Color3", atlas));  // already there
    EXPECT_FALSE(SpritePainter::Paint("no_such_sprite", atlas));
}

TEST(SpritePainter, CellBackgroundsFillTheWholeCell) {
    for (std::string_view name : {sprite_names::CellLight, sprite_names::CellDark}) {
        Bitmap cell = SpritePainter::Paint(*SpriteCatalog::Find(name), 100);
        // The corners are where a rounded or inset shape would first leave a gap between
        // neighbouring cells. At 100 pixels per unit, 0 and 99 are the first and last pixels of a
        // cell one unit wide.
        for (auto [x, y] : {std::pair{0, 0}, {99, 0}, {0, 99}, {99, 99}})
            EXPECT_GT(cell.At(x, y)[3], 200) << name;
    }
}

}  // namespace
}  // namespace chainfall
