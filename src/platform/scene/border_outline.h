#pragma once

#include <vector>

#include "platform/render/color.h"
#include "platform/scene/component.h"
#include "platform/scene/math.h"

namespace chainfall::platform {

// A thick outline mesh around closed loops of sharp-corner points (in local space). Several
// loops can be built by adding points and calling EndLoop() between them. The band is centred on
// the points: each point gives two vertices, Thickness/2 to either side of both its edges; for a
// counter-clockwise loop the first of the two is the outer one. Six indices per edge; a point
// repeating the one before it is left out.
class BorderOutline final : public Component {
public:
    float Thickness = 0.08f;
    Color color = Color::White();
    int SortingOrder = 1;

    void Clear();
    int AddPoint(Vec2 point);  // returns the point's index
    void RemovePoint(int index);
    void EndLoop();
    void Build();

    const std::vector<Vec2>& Points() const { return points; }
    const std::vector<Vec2>& Vertices() const { return vertices; }
    const std::vector<int>& Indices() const { return indices; }

private:
    void BuildLoop(size_t begin, size_t end);

    std::vector<Vec2> points;
    std::vector<size_t> loopEnds;
    std::vector<Vec2> vertices;
    std::vector<int> indices;
    std::vector<Vec2> corners;  // the loop being built, without repeated points
};

}  // namespace chainfall::platform
