/*
 * Computes positions on the level map and holds the colour and scenery table of its maps.
 * PathPoint is the one formula for the winding path; button centres, walking paths and scroll
 * offsets all come from it, so they stay in line when its constants change. Level indexes here
 * count from 1 within a map, while positions along the path count from 0.
 */
#include "widgets/level_map_layout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/sprite_names.h"

namespace chainfall {

using platform::Color;
using platform::Vec2;

Vec2 LevelMapLayout::PathPoint(float along) {
    // Height grows evenly while x follows a sine that repeats every 9 levels. Position 0 gives
    // (540, 360); position 2.25 is a quarter bend and gives (840, 810), the rightmost reach.
    const float angle = along * 2 * std::numbers::pi_v<float> / LevelsPerBend;
    return {Width / 2 + Swing * std::sin(angle), BottomMargin + along * Spacing};
}

std::vector<Vec2> LevelMapLayout::PathBetween(int fromIndex, int toIndex) {
    std::vector<Vec2> points;
    // Going from 3 to 1 takes 10 steps and gives 11 points, from position 2 down to 0. Equal
    // indexes give a single point.
    const int steps = std::abs(toIndex - fromIndex) * StepsBetweenLevels;
    const float direction = toIndex >= fromIndex ? 1.f : -1.f;
    for (int step = 0; step <= steps; ++step)
        points.push_back(PathPoint(float(fromIndex - 1) + direction * float(step) / StepsBetweenLevels));
    return points;
}

float LevelMapLayout::CentringOffset(int index, float viewHeight) {
    const float fromTop = Height - LevelPoint(index).y;
    // For level 1 in a view 1920 high, fromTop is 20260 and centring asks for 19300, but the strip
    // of 20620 ends at 18700, so that is returned. The inner max keeps the upper bound from
    // dropping below 0 when the view is taller than the strip, as std::clamp needs ordered bounds.
    return std::clamp(fromTop - viewHeight / 2, 0.f, std::max(0.f, Height - viewHeight));
}

namespace {

namespace names = sprite_names;

// The position in the table is the map number, so reordering entries changes which map gets which
// look. Scenery and tints are paired by index.
const MapTheme Themes[] = {
    {Color::Rgb(0x86CF5E),
     Color::Rgb(0xA6E07A),
     Color::Rgb(0x63B24A),
     Color::Rgb(0xFFF3C4),
     {names::MapTree, names::MapFlowers, names::MapRock},
     {Color::Rgb(0x62C24C), Color::White(), Color::Rgb(0xD8D0C4)},
     "Green Meadow"},
    {Color::Rgb(0xEFC77E),
     Color::Rgb(0xF7DCA2),
     Color::Rgb(0xDDAA62),
     Color::Rgb(0xA8703C),
     {names::MapCactus, names::MapRock, names::MapFlowers},
     {Color::Rgb(0x5DB35E), Color::Rgb(0xE09A5C), Color::Rgb(0xFFE0A0)},
     "Sunny Dunes"},
    {Color::Rgb(0xDCEFFB),
     Color::White(),
     Color::Rgb(0xB6D6EE),
     Color::Rgb(0x6F9DD6),
     {names::MapPine, names::MapCrystal, names::MapRock},
     {Color::Rgb(0x4E9C78), Color::Rgb(0x9FDCFF), Color::Rgb(0xB4C2D6)},
     "Frosty Peaks"},
    {Color::Rgb(0x3F9A5C),
     Color::Rgb(0x5AB272),
     Color::Rgb(0x2F7C48),
     Color::Rgb(0xF2E2B0),
     {names::MapPine, names::MapTree, names::MapFlowers},
     {Color::Rgb(0x2F7040), Color::Rgb(0x4FAF52), Color::Rgb(0xFFD0E0)},
     "Deep Woods"},
    {Color::Rgb(0xF8B5D0),
     Color::Rgb(0xFFD3E4),
     Color::Rgb(0xEA8FB7),
     Color::White(),
     {names::MapTree, names::MapCrystal, names::MapFlowers},
     {Color::Rgb(0xFF86B8), Color::Rgb(0xB890FF), Color::White()},
     "Candy Hills"},
    {Color::Rgb(0x6E4A5E),
     Color::Rgb(0x8A5E72),
     Color::Rgb(0x4E3246),
     Color::Rgb(0xFFB347),
     {names::MapRock, names::MapCrystal, names::MapPine},
     {Color::Rgb(0x7A5A66), Color::Rgb(0xFF8A3D), Color::Rgb(0x4A3038)},
     "Fire Mountain"},
};

}  // namespace

const MapTheme& MapTheme::Of(int map) {
    // Map 7 takes the last entry and a negative number the first.
    return Themes[std::clamp(map, 0, int(std::size(Themes)) - 1)];
}

}  // namespace chainfall
