/*
 * Turns closed loops of points into a triangle mesh. All loops share one point list, and loopEnds
 * holds the index one past each loop's last point. Build walks these ranges and rewrites vertices
 * and indices from scratch, so a changed point or thickness shows only after the next Build.
 */
#include "platform/scene/border_outline.h"

#include <cmath>

namespace chainfall::platform {

void BorderOutline::Clear() {
    points.clear();
    loopEnds.clear();
    vertices.clear();
    indices.clear();
}

int BorderOutline::AddPoint(Vec2 point) {
    points.push_back(point);
    return int(points.size()) - 1;
}

void BorderOutline::RemovePoint(int index) {
    if (index < 0 || index >= int(points.size())) return;
    points.erase(points.begin() + index);
    // Ends beyond the removed point move down with the points: with ends 4 and 8, removing point 2
    // gives 3 and 7.
    for (size_t& end : loopEnds)
        if (end > size_t(index)) --end;
}

void BorderOutline::EndLoop() {
    // Recorded only when points were added since the last end, so a repeated call makes no empty
    // loop.
    if (loopEnds.empty() ? !points.empty() : loopEnds.back() < points.size())
        loopEnds.push_back(points.size());
}

void BorderOutline::Build() {
    vertices.clear();
    indices.clear();
    size_t begin = 0;
    for (size_t end : loopEnds) {
        BuildLoop(begin, end);
        begin = end;
    }
    // Points after the last EndLoop form a loop too, so a single outline needs no EndLoop.
    if (begin < points.size()) BuildLoop(begin, points.size());
}

void BorderOutline::BuildLoop(size_t begin, size_t end) {
    // A repeated point has no edge of its own; leaving it out keeps its corner sharp.
    corners.clear();
    for (size_t i = begin; i < end; ++i)
        if (corners.empty() || !(points[i] == corners.back())) corners.push_back(points[i]);
    while (corners.size() > 1 && corners.back() == corners.front()) corners.pop_back();
    const size_t n = corners.size();
    if (n < 3) return;
    // Miter joins keep the corners sharp: each corner gets an inner and an outer vertex along
    // the bisector, pushed out so both edges keep the full thickness.
    const int base = int(vertices.size());
    for (size_t i = 0; i < n; ++i) {
        const Vec2 prev = corners[(i + n - 1) % n], cur = corners[i], next = corners[(i + 1) % n];
        auto normal = [](Vec2 a, Vec2 b) {
            Vec2 d = b - a;
            const float len = d.Length();
            return len > 0 ? Vec2{d.y / len, -d.x / len} : Vec2{};
        };
        const Vec2 n1 = normal(prev, cur), n2 = normal(cur, next);
        Vec2 miter = n1 + n2;
        const float len = miter.Length();
        // Where the path doubles back the two normals cancel out, and the first one stands in for
        // the bisector.
        miter = len > 1e-6f ? miter * (1 / len) : n1;
        const float dot = miter.x * n1.x + miter.y * n1.y;
        // At a right angle dot is about 0.707, so a thickness of 0.08 gives a reach of about
        // 0.057. The floor of 0.1 limits a very sharp corner's spike to ten half thicknesses.
        const float reach = Thickness / 2 / (std::fabs(dot) > 0.1f ? dot : 0.1f);
        vertices.push_back(cur + miter * reach);
        vertices.push_back(cur - miter * reach);
    }
    for (size_t i = 0; i < n; ++i) {
        const int a = base + int(2 * i), b = base + int(2 * ((i + 1) % n));
        indices.insert(indices.end(), {a, a + 1, b, b, a + 1, b + 1});
    }
}

}  // namespace chainfall::platform
