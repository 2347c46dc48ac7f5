#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/render/color.h"
#include "platform/scene/math.h"

namespace chainfall {

// Where things stand on the level map of one map: the hundred level buttons climb a winding
// path from the bottom of a tall strip to its top. Positions are canvas units from the strip's
// bottom-left corner; the strip is as wide as the reference canvas.
struct LevelMapLayout {
    static constexpr int Levels = 100;
    static constexpr float Width = 1080;
    static constexpr float Spacing = 200;  // height climbed from one level to the next
    static constexpr float BottomMargin = 360;
    static constexpr float TopMargin = 460;
    static constexpr float Height = BottomMargin + (Levels - 1) * Spacing + TopMargin;
    static constexpr float Swing = 300;           // how far the path swings from the middle
    static constexpr float LevelsPerBend = 9;     // one full swing left and right
    static constexpr float AvatarLift = 115;      // the avatar stands this far above a button
    static constexpr int StepsBetweenLevels = 5;  // path dots between two buttons, plus one

    // The point of the path at a position along it: 0 is the first level, 1 the second, ...
    static platform::Vec2 PathPoint(float along);
    // The centre of the button of the i-th level of the map (1..100).
    static platform::Vec2 LevelPoint(int index) { return PathPoint(float(index - 1)); }
    // The path from one level to another, in small steps, both ends included.
    static std::vector<platform::Vec2> PathBetween(int fromIndex, int toIndex);
    // The scroll offset (how far the strip's top is above the view's top) that shows the
    // button of the i-th level in the middle of a view of that height, kept within the strip.
    static float CentringOffset(int index, float viewHeight);
};

// Each map's own colours and scenery.
struct MapTheme {
    platform::Color Ground;                       // the strip's base colour
    platform::Color GroundLight;                  // lighter patches
    platform::Color GroundDark;                   // darker patches
    platform::Color Path;                         // the dots of the path
    std::array<std::string_view, 3> Scenery;      // the sprites of its three kinds of scenery
    std::array<platform::Color, 3> SceneryTints;  // and their tints
    const char* Name;

    // For maps 0..5; others take the last map's.
    static const MapTheme& Of(int map);
};

}  // namespace chainfall
