/*
 * Keeps the stack of clip rectangles, each stored already intersected with those below it, so
 * undoing a push only means handing the backend the entry underneath.
 */
#include "platform/render/renderer.h"

#include <algorithm>

namespace chainfall::platform {

namespace {

PixelRect Intersect(PixelRect a, PixelRect b) {
    int left = std::max(a.X, b.X);
    int top = std::max(a.Y, b.Y);
    int right = std::min(a.X + a.Width, b.X + b.Width);
    int bottom = std::min(a.Y + a.Height, b.Y + b.Height);
    // Rectangles that do not meet give a zero size, not a negative one.
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

}  // namespace

void Renderer::PushClip(PixelRect rect) {
    clips.push_back(clips.empty() ? rect : Intersect(clips.back(), rect));
    ApplyClip(clips.back());
}

void Renderer::PopClip() {
    if (clips.empty()) return;
    clips.pop_back();
    ApplyClip(CurrentClip());
}

std::optional<PixelRect> Renderer::CurrentClip() const {
    if (clips.empty()) return std::nullopt;
    return clips.back();
}

}  // namespace chainfall::platform
