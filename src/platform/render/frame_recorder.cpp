/*
 * Records draw calls into the current recording and compares it with the shown one to tell whether
 * the target needs drawing. The order for a frame is BeginFrame, the drawing calls, Changed, then
 * Replay if it is needed. Commands refer to vertices and indices by position in two shared arrays,
 * so growing those arrays does not upset commands already recorded.
 */
#include "platform/render/frame_recorder.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace chainfall::platform {

int FrameRecorder::CreateTexture(int width, int height, const uint8_t* rgba) {
    // A command holds only the texture's number, so equal recordings could show different pixels
    // once a texture changes.
    shownValid = false;
    return target.CreateTexture(width, height, rgba);
}

bool FrameRecorder::UpdateTexture(int texture, const uint8_t* rgba) {
    shownValid = false;
    return target.UpdateTexture(texture, rgba);
}

void FrameRecorder::DestroyTexture(int texture) {
    shownValid = false;
    target.DestroyTexture(texture);
}

void FrameRecorder::Clear(Color color) {
    Command command;
    command.What = Op::Clear;
    command.Fill = color;
    current.Commands.push_back(command);
}

void FrameRecorder::ApplyClip(std::optional<PixelRect> clip) {
    Command command;
    command.What = Op::Clip;
    command.Clip = clip;
    current.Commands.push_back(command);
}

bool FrameRecorder::DrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices,
                                  int texture) {
    const int count = int(vertices.size());
    // A bad index refuses the whole batch before anything is recorded. Indices count from the
    // batch's own first vertex, not from the start of the shared array.
    if (std::any_of(indices.begin(), indices.end(), [count](int i) { return i < 0 || i >= count; }))
        return false;
    if (vertices.empty()) return true;
    Command command;
    command.What = Op::Triangles;
    command.Texture = texture;
    command.FirstVertex = uint32_t(current.Vertices.size());
    command.VertexCount = uint32_t(vertices.size());
    command.FirstIndex = uint32_t(current.Indices.size());
    command.IndexCount = uint32_t(indices.size());
    current.Commands.push_back(command);
    current.Vertices.insert(current.Vertices.end(), vertices.begin(), vertices.end());
    current.Indices.insert(current.Indices.end(), indices.begin(), indices.end());
    return true;
}

void FrameRecorder::BeginFrame() {
    // Needed before recording again after a Replay, because the swap there leaves an older frame
    // in current.
    current.Clear();
}

bool FrameRecorder::Changed() const {
    return !shownValid || !(current == shown);
}

void FrameRecorder::Replay() {
    bool clipped = false;
    for (const Command& command : current.Commands) ReplayCommand(command, clipped);
    if (clipped) target.PopClip();
    // Swapping copies no drawing data and lets both recordings reuse their memory.
    std::swap(current, shown);
    shownValid = true;
}

void FrameRecorder::ReplayCommand(const Command& command, bool& clipped) {
    switch (command.What) {
        case Op::Clear:
            target.Clear(command.Fill);
            break;
        case Op::Clip:
            // Each recorded clip replaces the one before, so the old one is popped first and
            // Replay never has more than one pushed.
            if (clipped) target.PopClip();
            clipped = command.Clip.has_value();
            if (clipped) target.PushClip(*command.Clip);
            break;
        case Op::Triangles:
            target.DrawTriangles(
                std::span(current.Vertices).subspan(command.FirstVertex, command.VertexCount),
                std::span(current.Indices).subspan(command.FirstIndex, command.IndexCount), command.Texture);
            break;
    }
}

void FrameRecorder::Recording::Clear() {
    Commands.clear();
    Vertices.clear();
    Indices.clear();
}

// Vertices are plain floats with no padding, so bytes compare as values do.
bool FrameRecorder::Recording::operator==(const Recording& other) const {
    // Two floats each for position and texture coordinate, four for tint; padding or a new field
    // would stop the build here.
    static_assert(sizeof(Vertex) == 8 * sizeof(float));
    return Commands == other.Commands && Vertices.size() == other.Vertices.size() &&
           Indices == other.Indices &&
           (Vertices.empty() ||
            std::memcmp(Vertices.data(), other.Vertices.data(), Vertices.size() * sizeof(Vertex)) == 0);
}

}  // namespace chainfall::platform
