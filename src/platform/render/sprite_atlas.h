#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/bitmap.h"
#include "platform/render/renderer.h"
#include "platform/render/skyline_packer.h"
#include "platform/render/sprite.h"

namespace chainfall::platform {

// A named set of sprites packed into RGBA pages. Sprite pointers stay valid for the atlas's
// life, so a sprite can be named (with its size) before it is painted and handed out at once;
// painting and uploading later fill in its texture and texture coordinates. A page is only as
// tall as the sprites on it reach. Sprites whose pixel sizes are known ahead can be planned, so
// they are packed tallest first whatever order they are painted in.
class SpriteAtlas final : public SpriteProvider {
public:
    static constexpr int DefaultPageSize = 2048;

    // pixelsPerUnit: how many pixels one world unit of a sprite takes (100 at density 1).
    explicit SpriteAtlas(float pixelsPerUnit, int pageSize = DefaultPageSize);

    // Names a sprite of the given world size without pixels (Texture stays -1). Reserving an
    // existing name returns it unchanged.
    Sprite* Reserve(std::string_view name, Vec2 size);

    struct Planned {
        std::string_view Name;
        Vec2 Size;  // world size
        int WidthPx = 0, HeightPx = 0;
    };
    // Reserves sprites to be added later at these pixel sizes and gives each its place, tallest
    // first, which packs far tighter than the order they are painted in. They go on pages of
    // their own, so sprites painted at another time (planned apart) never share a page with them.
    // Each page is made once, at its final height, when the first of its sprites is added; it is
    // uploaded (and freed by a release) only once all its planned sprites are in, so until then
    // its sprites have no texture. Unplanned sprites never go on such a page. A sprite added at
    // another size than planned is placed as an unplanned one is.
    void Plan(std::span<const Planned> sprites);
    // Packs RGBA8 pixels under name. A reserved name keeps its size and pointer; a new name gets
    // its size from the pixels. Null when the name already has pixels or the input is empty.
    Sprite* Add(std::string_view name, int widthPx, int heightPx, const uint8_t* rgba);
    Sprite* Add(std::string_view name, const Bitmap& image);

    Sprite* Find(std::string_view name);
    const Sprite* Find(std::string_view name) const override;
    bool HasPixels(std::string_view name) const;

    // Creates or refreshes the page textures and gives every painted sprite its texture id.
    // False when the renderer refuses a page (sprites of that page keep Texture -1). Uploading
    // to another renderer makes fresh textures there; ids then refer to that renderer.
    bool Upload(Renderer& renderer);
    // Uploads as Upload does, freeing each page's pixels as soon as it is a texture (and none of
    // its planned sprites is still to come), so the art is never held twice over more than one page.
    bool UploadAndRelease(Renderer& renderer);

    // Frees the pixels of every page already uploaded and awaiting no planned sprite: the
    // textures hold them now. Sprites added
    // later go on new pages. The atlas can no longer upload to another renderer (Upload is then
    // false and changes nothing).
    void ReleasePixels();

    // Some page has pixels its texture does not have yet.
    bool NeedsUpload() const;

    float PixelsPerUnit() const { return pixelsPerUnit; }
    int PageCount() const { return int(pages.size()); }
    const Bitmap& PageBitmap(int page) const { return pages[size_t(page)].Pixels; }
    size_t Size() const { return entries.size(); }

private:
    struct Entry {
        std::unique_ptr<Sprite> Picture;
        int Page = -1;  // -1 while neither planned nor painted
        SkylinePacker::Spot Spot;
        int WidthPx = 0, HeightPx = 0;
        bool Painted = false;
    };
    struct Page {
        Bitmap Pixels;
        SkylinePacker Packer;
        int Texture = Renderer::Untextured;
        int TextureHeight = 0;
        int PlannedHeight = 0;  // how far its planned sprites reach
        int Awaited = 0;        // planned sprites not added yet
        bool Dirty = true;
        bool Released = false;
    };
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    Entry& EntryFor(std::string_view name);
    // On the first page from `firstPage` on with room (not freed, and with no planned sprites
    // still to come when completePagesOnly), or a new one.
    int PlaceOnPage(int widthPx, int heightPx, SkylinePacker::Spot& spot, size_t firstPage,
                    bool completePagesOnly);
    void Blit(Page& page, SkylinePacker::Spot spot, int widthPx, int heightPx, const uint8_t* rgba);
    // Makes the page's pixels reach down to `bottom`, keeping its sprites' coordinates right.
    void GrowPage(int page, int bottom);
    bool UploadPages(Renderer& renderer, bool release);
    // Frees an uploaded page's pixels unless planned sprites are still to come to it.
    static void FreeIfDone(Page& page);

    float pixelsPerUnit;
    int pageSize;
    const Renderer* uploadedTo = nullptr;
    std::unordered_map<std::string, Entry, NameHash, std::equal_to<>> entries;
    std::vector<Page> pages;
};

}  // namespace chainfall::platform
