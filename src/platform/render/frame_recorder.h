#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/render/renderer.h"

namespace chainfall::platform {

// Keeps a frame's drawing as a list of commands instead of drawing it, so a frame the same as
// the one on screen is recognised and not drawn again: a window at rest then costs its GPU (or
// the software rasterizer standing in for one) nothing. Textures go straight to the target; a
// texture made or changed makes the next frame new.
class FrameRecorder final : public Renderer {
public:
    explicit FrameRecorder(Renderer& target) : target(target) {}

    int CreateTexture(int width, int height, const uint8_t* rgba) override;
    bool UpdateTexture(int texture, const uint8_t* rgba) override;
    void DestroyTexture(int texture) override;
    void Clear(Color color) override;
    bool DrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices, int texture) override;
    void Present() override { target.Present(); }
    Bitmap ReadPixels() override { return target.ReadPixels(); }
    PixelSize OutputSize() const override { return target.OutputSize(); }
    bool OpaqueSpritesCoverExactly() const override { return target.OpaqueSpritesCoverExactly(); }

    // Starts recording a frame, forgetting the previous recording.
    void BeginFrame();
    // True when the recorded frame would change the picture last replayed.
    bool Changed() const;
    // Draws the recorded frame into the target; it becomes the picture on screen.
    void Replay();
    // The picture on screen was lost (the window was exposed or resized): the next frame draws.
    void Invalidate() { shownValid = false; }

protected:
    void ApplyClip(std::optional<PixelRect> clip) override;

private:
    enum class Op : uint8_t { Clear, Clip, Triangles };
    struct Command {
        Op What = Op::Clear;
        Color Fill;
        std::optional<PixelRect> Clip;
        int Texture = Untextured;
        uint32_t FirstVertex = 0, VertexCount = 0, FirstIndex = 0, IndexCount = 0;
        friend bool operator==(const Command&, const Command&) = default;
    };
    struct Recording {
        std::vector<Command> Commands;
        std::vector<Vertex> Vertices;
        std::vector<int> Indices;
        void Clear();
        bool operator==(const Recording& other) const;
    };

    void ReplayCommand(const Command& command, bool& clipped);

    Renderer& target;
    Recording current, shown;
    bool shownValid = false;
};

}  // namespace chainfall::platform
