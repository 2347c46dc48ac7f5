#pragma once

#include "platform/render/color.h"
#include "platform/render/mesh.h"
#include "platform/scene/math.h"

namespace chainfall::platform {

class Skeleton;

struct FigureStyle {
    Color Body = Color::Rgb(0xFFB23E);
    Color Belly = Color::Rgb(0xFFE3A6);
    Color Outline = Color::Rgb(0x5A3A1E);
    Color Eye = Color::Rgb(0x2B1B12);
    Color Cheek = Color::Rgb(0xFF7F7F, 0.6f);
};

// The stand-in for a skeletal character: a round body with a head, eyes and two arms, posed by
// the animation on track 0. The animation's name picks the move, so any named clip looks alive:
// one with "arm" in it waves, "eye" or "wink" blinks, "jump", "win" or "happy" hops, anything
// else breathes. Untextured triangles, appended to mesh; centre and height in output pixels.
void AppendFigure(const Skeleton& skeleton, Vec2 centre, float height, float alpha, const FigureStyle& style,
                  Mesh& mesh);

}  // namespace chainfall::platform
