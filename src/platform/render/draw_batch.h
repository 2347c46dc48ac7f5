#pragma once

#include <array>

#include "platform/render/mesh.h"
#include "platform/render/renderer.h"

namespace chainfall::platform {

// Collects triangles while they share a texture and hands them to the renderer in one call
// when the texture changes (or on Flush). Drawing order is kept: a batch is flushed before
// triangles of another texture are added. The mesh keeps its capacity, so a frame at rest
// allocates nothing.
class DrawBatch {
public:
    explicit DrawBatch(Renderer& renderer) : renderer(renderer) {}

    // Quads entirely outside these bounds are dropped (they would draw nothing).
    void SetBounds(PixelRect bounds) { this->bounds = bounds; }

    // The mesh to append triangles of `texture` to.
    Mesh& For(int texture);
    // Corners in order around the quad, each with its texture coordinate.
    void AddQuad(int texture, const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvs, Color tint);
    void Flush();

    void ResetDrawCalls() { drawCalls = 0; }
    int DrawCalls() const { return drawCalls; }

private:
    bool OutsideBounds(const std::array<Vec2, 4>& corners) const;

    Renderer& renderer;
    Mesh mesh;
    int texture = Renderer::Untextured;
    PixelRect bounds{0, 0, 1 << 20, 1 << 20};
    int drawCalls = 0;
};

}  // namespace chainfall::platform
