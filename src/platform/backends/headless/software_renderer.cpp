#include "platform/backends/headless/software_renderer.h"

#include <algorithm>
#include <cstring>

namespace chainfall::platform {

namespace {

void CopyIn(std::vector<raster::Pixel>& texels, const uint8_t* rgba) {
    std::memcpy(texels.data(), rgba, texels.size() * sizeof(raster::Pixel));
}

}  // namespace

std::unique_ptr<SoftwareRenderer> SoftwareRenderer::Create(int width, int height, std::string& error) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        error = "software renderer size must be 1 to 16384 pixels each way, got " + std::to_string(width) +
                "x" + std::to_string(height);
        return nullptr;
    }
    return std::unique_ptr<SoftwareRenderer>(new SoftwareRenderer(width, height));
}

SoftwareRenderer::SoftwareRenderer(int width, int height)
    : width(width), height(height), pixels(size_t(width) * size_t(height), 0) {
    target = {pixels.data(), width, height, {0, 0, width, height}};
}

bool SoftwareRenderer::Resize(int newWidth, int newHeight) {
    if (newWidth <= 0 || newHeight <= 0 || newWidth > 16384 || newHeight > 16384) return false;
    width = newWidth;
    height = newHeight;
    pixels.assign(size_t(width) * size_t(height), 0);
    pixels.shrink_to_fit();
    target = {pixels.data(), width, height, {0, 0, width, height}};
    ApplyClip(CurrentClip());
    return true;
}

int SoftwareRenderer::CreateTexture(int textureWidth, int textureHeight, const uint8_t* rgba) {
    if (textureWidth <= 0 || textureHeight <= 0 || !rgba) return Untextured;
    auto texture = std::make_unique<raster::Texture>();
    texture->Width = textureWidth;
    texture->Height = textureHeight;
    texture->Texels.resize(size_t(textureWidth) * size_t(textureHeight));
    CopyIn(texture->Texels, rgba);
    auto freeSlot = std::find(textures.begin(), textures.end(), nullptr);
    if (freeSlot != textures.end()) {
        *freeSlot = std::move(texture);
        return int(freeSlot - textures.begin());
    }
    textures.push_back(std::move(texture));
    return int(textures.size()) - 1;
}

bool SoftwareRenderer::UpdateTexture(int texture, const uint8_t* rgba) {
    raster::Texture* target = TextureFor(texture);
    if (!target || !rgba) return false;
    CopyIn(target->Texels, rgba);
    return true;
}

void SoftwareRenderer::DestroyTexture(int texture) {
    if (TextureFor(texture)) textures[size_t(texture)].reset();
}

raster::Texture* SoftwareRenderer::TextureFor(int texture) {
    if (texture < 0 || size_t(texture) >= textures.size()) return nullptr;
    return textures[size_t(texture)].get();
}

void SoftwareRenderer::Clear(Color color) {
    // Clearing ignores the clip rectangle, as the whole frame starts anew.
    std::fill(pixels.begin(), pixels.end(), raster::ToPixel(color));
}

bool SoftwareRenderer::DrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices,
                                     int texture) {
    const raster::Texture* source = TextureFor(texture);
    if (texture != Untextured && !source) return false;
    const int count = int(vertices.size());
    if (std::any_of(indices.begin(), indices.end(), [count](int i) { return i < 0 || i >= count; }))
        return false;
    if (target.Clip.Width <= 0 || target.Clip.Height <= 0) return true;
    if (!indices.empty()) {
        DrawIndexed(vertices, indices, source);
        return true;
    }
    for (size_t i = 0; i + 2 < vertices.size(); i += 3)
        raster::DrawTriangle(target, source, vertices[i], vertices[i + 1], vertices[i + 2]);
    return true;
}

// A mesh quad is listed as a-b-c then a-c-d; such a pair is tried as one upright quad first.
void SoftwareRenderer::DrawIndexed(std::span<const Vertex> vertices, std::span<const int> indices,
                                   const raster::Texture* texture) {
    size_t i = 0;
    while (i + 2 < indices.size()) {
        const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (i + 5 < indices.size() && indices[i + 3] == a && indices[i + 4] == c &&
            quads.TryDraw(target, texture, vertices[size_t(a)], vertices[size_t(b)], vertices[size_t(c)],
                          vertices[size_t(indices[i + 5])])) {
            i += 6;
            continue;
        }
        raster::DrawTriangle(target, texture, vertices[size_t(a)], vertices[size_t(b)], vertices[size_t(c)]);
        i += 3;
    }
}

void SoftwareRenderer::ApplyClip(std::optional<PixelRect> clip) {
    const PixelRect whole{0, 0, width, height};
    if (!clip) {
        target.Clip = whole;
        return;
    }
    const int left = std::max(clip->X, 0), top = std::max(clip->Y, 0);
    const int right = std::min(clip->X + clip->Width, width),
              bottom = std::min(clip->Y + clip->Height, height);
    target.Clip = {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

Bitmap SoftwareRenderer::ReadPixels() {
    Bitmap image(width, height);
    std::memcpy(image.Pixels.data(), pixels.data(), pixels.size() * sizeof(raster::Pixel));
    return image;
}

}  // namespace chainfall::platform
