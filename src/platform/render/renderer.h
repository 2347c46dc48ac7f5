#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/render/bitmap.h"
#include "platform/render/color.h"
#include "platform/render/mesh.h"

namespace chainfall::platform {

struct PixelRect {
    int X = 0, Y = 0, Width = 0, Height = 0;
    friend bool operator==(PixelRect, PixelRect) = default;
};

struct PixelSize {
    int Width = 0, Height = 0;
    friend bool operator==(PixelSize, PixelSize) = default;
};

// What the game draws through: RGBA textures and batches of tinted triangles, in submission
// order (sorting is the caller's job). A backend (SDL window, software surface, a browser
// canvas one day) implements the few primitives; the clip stack is shared here.
class Renderer {
public:
    static constexpr int Untextured = -1;

    virtual ~Renderer() = default;

    // RGBA8, width * height * 4 bytes. Returns the texture id, or -1 when it cannot be made.
    virtual int CreateTexture(int width, int height, const uint8_t* rgba) = 0;
    // Replaces every pixel of an existing texture; false for an unknown id.
    virtual bool UpdateTexture(int texture, const uint8_t* rgba) = 0;
    virtual void DestroyTexture(int texture) = 0;

    virtual void Clear(Color color) = 0;
    // Empty indices take the vertices three at a time. False (and nothing drawn) for an
    // unknown texture or an index outside the vertices.
    virtual bool DrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices,
                               int texture) = 0;
    bool Draw(const Mesh& mesh, int texture) { return DrawTriangles(mesh.Vertices, mesh.Indices, texture); }

    // Drawing is limited to the intersection of every pushed rectangle.
    void PushClip(PixelRect rect);
    void PopClip();
    std::optional<PixelRect> CurrentClip() const;

    virtual void Present() = 0;
    // The pixels drawn so far this frame (call before Present), rows top to bottom; an empty
    // bitmap when the backend cannot read back.
    virtual Bitmap ReadPixels() = 0;
    virtual PixelSize OutputSize() const = 0;
    // True when an opaque sprite drawn over the whole output sets every pixel of it, so the frame
    // need not be cleared first (a GPU's filtering can leave its edge pixels partly see-through).
    virtual bool OpaqueSpritesCoverExactly() const { return false; }

protected:
    // Backends apply the effective clip; nullopt means the whole output.
    virtual void ApplyClip(std::optional<PixelRect> clip) = 0;

private:
    std::vector<PixelRect> clips;
};

}  // namespace chainfall::platform
