/*
 * Turns the engine's textures, clips and triangles into SDL calls on one SDL_Renderer. A texture
 * id is an index into the texture table, and updating, drawing and destroying go through
 * TextureFor, which turns an id into SDL's pointer or null. DrawTriangles converts its vertices
 * into a scratch buffer kept between calls, and draws nothing while ApplyClip has marked the clip
 * as empty.
 */
#include "platform/backends/sdl/sdl_renderer_base.h"

#include <algorithm>
#include <cmath>

namespace chainfall::platform {

namespace {

Uint8 ToByte(float channel) {
    // The clamp comes first so that channels outside 0 to 1 cannot wrap in a byte: 1.2 gives 255,
    // and 0.5 gives 127.5, which rounds to 128.
    return Uint8(std::lround(std::clamp(channel, 0.f, 1.f) * 255.f));
}

SDL_Color ToSdl(Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

}  // namespace

SdlRendererBase::SdlRendererBase(SDL_Renderer* renderer) : renderer(renderer) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

SdlRendererBase::~SdlRendererBase() {
    DestroyRenderer();
}

void SdlRendererBase::DestroyRenderer() {
    // Textures go before the renderer that made them, since SDL frees a renderer's textures with
    // it and the stored pointers would dangle. The table and the pointer are then reset, so a
    // second call does nothing.
    for (SDL_Texture* texture : textures) {
        if (texture) SDL_DestroyTexture(texture);
    }
    textures.clear();
    if (renderer) SDL_DestroyRenderer(renderer);
    renderer = nullptr;
}

int SdlRendererBase::CreateTexture(int width, int height, const uint8_t* rgba) {
    if (width <= 0 || height <= 0 || !rgba) return Untextured;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) return Untextured;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    if (SDL_UpdateTexture(texture, nullptr, rgba, width * 4) != 0) {
        SDL_DestroyTexture(texture);
        return Untextured;
    }
    // Reuses the first freed slot before growing the table, so the ids of living textures never
    // move: with slots {A, null, B} the new texture gets id 1.
    auto freeSlot = std::find(textures.begin(), textures.end(), nullptr);
    if (freeSlot != textures.end()) {
        *freeSlot = texture;
        return int(freeSlot - textures.begin());
    }
    textures.push_back(texture);
    return int(textures.size()) - 1;
}

bool SdlRendererBase::UpdateTexture(int texture, const uint8_t* rgba) {
    SDL_Texture* target = TextureFor(texture);
    if (!target || !rgba) return false;
    int width = 0;
    // The caller passes no size, so the row length comes from the texture itself; rgba must cover
    // its full width and height.
    SDL_QueryTexture(target, nullptr, nullptr, &width, nullptr);
    return SDL_UpdateTexture(target, nullptr, rgba, width * 4) == 0;
}

void SdlRendererBase::DestroyTexture(int texture) {
    SDL_Texture* target = TextureFor(texture);
    if (!target) return;
    SDL_DestroyTexture(target);
    textures[size_t(texture)] = nullptr;
}

SDL_Texture* SdlRendererBase::TextureFor(int texture) const {
    if (texture < 0 || size_t(texture) >= textures.size()) return nullptr;
    return textures[size_t(texture)];
}

void SdlRendererBase::Clear(Color color) {
    SDL_Color c = ToSdl(color);
    // Clearing ignores the clip rectangle, as the whole frame starts anew.
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer);
    ApplyClip(CurrentClip());
}

void SdlRendererBase::ConvertVertices(std::span<const Vertex> vertices) {
    scratch.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        scratch[i] = {{v.Position.x, v.Position.y}, ToSdl(v.Tint), {v.Uv.x, v.Uv.y}};
    }
}

bool SdlRendererBase::DrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices,
                                    int texture) {
    SDL_Texture* target = TextureFor(texture);
    // A null target is fine for Untextured, where the vertex colors alone are drawn; for another
    // id it means the texture does not exist.
    if (texture != Untextured && !target) return false;
    int count = int(vertices.size());
    // One index out of range rejects the whole call before anything is drawn. With 4 vertices the
    // valid indices are 0 to 3.
    if (std::any_of(indices.begin(), indices.end(), [count](int i) { return i < 0 || i >= count; }))
        return false;
    if (vertices.empty() || clipIsEmpty) return true;
    ConvertVertices(vertices);
    const int* indexData = indices.empty() ? nullptr : indices.data();
    return SDL_RenderGeometry(renderer, target, scratch.data(), count, indexData, int(indices.size())) == 0;
}

void SdlRendererBase::ApplyClip(std::optional<PixelRect> clip) {
    // An empty clip is kept as a flag and not given to SDL: SDL's clipping is switched off, and
    // DrawTriangles draws nothing until a later clip has an area.
    clipIsEmpty = clip && (clip->Width <= 0 || clip->Height <= 0);
    if (!clip || clipIsEmpty) {
        SDL_RenderSetClipRect(renderer, nullptr);
        return;
    }
    SDL_Rect rect{clip->X, clip->Y, clip->Width, clip->Height};
    SDL_RenderSetClipRect(renderer, &rect);
}

void SdlRendererBase::Present() {
    SDL_RenderPresent(renderer);
}

Bitmap SdlRendererBase::ReadPixels() {
    PixelSize size = OutputSize();
    Bitmap image(size.Width, size.Height);
    if (image.Pixels.empty()) return image;
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.Pixels.data(),
                             size.Width * 4) != 0) {
        return Bitmap();
    }
    return image;
}

PixelSize SdlRendererBase::OutputSize() const {
    PixelSize size;
    SDL_GetRendererOutputSize(renderer, &size.Width, &size.Height);
    return size;
}

}  // namespace chainfall::platform
