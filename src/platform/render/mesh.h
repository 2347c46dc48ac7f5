#pragma once

#include <vector>

#include "platform/render/color.h"
#include "platform/scene/math.h"

namespace chainfall::platform {

// One corner of a drawn triangle: position in output pixels (y down), texture coordinate, tint.
struct Vertex {
    Vec2 Position;
    Vec2 Uv;
    Color Tint = Color::White();
};

// Triangles that share one texture; kept between frames so drawing at rest allocates nothing.
struct Mesh {
    std::vector<Vertex> Vertices;
    std::vector<int> Indices;

    void Clear() {
        Vertices.clear();
        Indices.clear();
    }
    // Corners in order around the quad: a-b-c-d.
    void AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
        int first = int(Vertices.size());
        Vertices.insert(Vertices.end(), {a, b, c, d});
        Indices.insert(Indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
};

}  // namespace chainfall::platform
