/*
 * Gathers quads into one mesh and passes it to the renderer when the texture changes, so the last
 * batch of a frame is drawn only if the caller ends with Flush.
 */
#include "platform/render/draw_batch.h"

#include <algorithm>

namespace chainfall::platform {

Mesh& DrawBatch::For(int wanted) {
    if (wanted != texture) {
        Flush();
        texture = wanted;
    }
    return mesh;
}

void DrawBatch::AddQuad(int wanted, const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvs,
                        Color tint) {
    // Tested before For, so a quad that shows nothing neither flushes the current batch nor
    // switches the texture.
    if (tint.a <= 0 || OutsideBounds(corners)) return;
    For(wanted).AddQuad({corners[0], uvs[0], tint}, {corners[1], uvs[1], tint}, {corners[2], uvs[2], tint},
                        {corners[3], uvs[3], tint});
}

bool DrawBatch::OutsideBounds(const std::array<Vec2, 4>& c) const {
    const float left = std::min({c[0].x, c[1].x, c[2].x, c[3].x});
    const float right = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    const float top = std::min({c[0].y, c[1].y, c[2].y, c[3].y});
    const float bottom = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    // Strict comparisons keep a quad that only touches an edge.
    return right < float(bounds.X) || left > float(bounds.X + bounds.Width) || bottom < float(bounds.Y) ||
           top > float(bounds.Y + bounds.Height);
}

void DrawBatch::Flush() {
    if (mesh.Indices.empty()) return;
    renderer.Draw(mesh, texture);
    ++drawCalls;
    mesh.Clear();
}

}  // namespace chainfall::platform
