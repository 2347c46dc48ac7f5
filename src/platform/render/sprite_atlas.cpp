/*
 * Each name leads to an entry that holds a sprite and its place on a page. Plan chooses places
 * ahead, Add copies pixels in and sets texture coordinates, and UploadPages turns pages into
 * textures and hands their ids back to the painted sprites. The steps are tied together by a
 * page's Awaited count: while it is above zero, the page is neither uploaded nor freed, and
 * unplanned sprites are kept off it. Dirty marks pixels the texture does not have yet, Released a
 * page whose pixels are gone.
 */
#include "platform/render/sprite_atlas.h"

#include <algorithm>
#include <cstring>

namespace chainfall::platform {

namespace {

// Transparent pixels between sprites, so linear filtering never picks up a neighbour.
constexpr int Gap = 2;

}  // namespace

SpriteAtlas::SpriteAtlas(float pixelsPerUnit, int pageSize)
    : pixelsPerUnit(pixelsPerUnit), pageSize(pageSize) {}

SpriteAtlas::Entry& SpriteAtlas::EntryFor(std::string_view name) {
    auto found = entries.find(name);
    if (found != entries.end()) return found->second;
    Entry entry;
    // The sprite has its own allocation, so its address holds when the map rehashes or the entry
    // is moved.
    entry.Picture = std::make_unique<Sprite>();
    entry.Picture->Name = std::string(name);
    return entries.emplace(std::string(name), std::move(entry)).first->second;
}

Sprite* SpriteAtlas::Reserve(std::string_view name, Vec2 size) {
    // Must be asked before EntryFor, which creates a missing entry and would make every name look
    // known.
    bool known = entries.find(name) != entries.end();
    Entry& entry = EntryFor(name);
    if (!known) entry.Picture->Size = size;
    return entry.Picture.get();
}

namespace {

bool AllOpaque(const uint8_t* rgba, size_t pixels) {
    for (size_t i = 0; i < pixels; ++i)
        if (rgba[i * 4 + 3] != 255) return false;
    return true;
}

}  // namespace

void SpriteAtlas::Plan(std::span<const Planned> sprites) {
    std::vector<const Planned*> order;
    for (const Planned& sprite : sprites)
        if (sprite.WidthPx > 0 && sprite.HeightPx > 0 && !HasPixels(sprite.Name)) order.push_back(&sprite);
    // Sprites of equal size keep the caller's order, so the same plan gives the same layout.
    std::stable_sort(order.begin(), order.end(), [](const Planned* a, const Planned* b) {
        return a->HeightPx != b->HeightPx ? a->HeightPx > b->HeightPx : a->WidthPx > b->WidthPx;
    });
    // Taken before any page is made: sprites of this plan can share pages with each other but not
    // with earlier ones.
    const size_t firstPage = pages.size();
    for (const Planned* sprite : order) {
        Reserve(sprite->Name, sprite->Size);
        Entry& entry = EntryFor(sprite->Name);
        // Without this the old page would wait for a sprite that is now due elsewhere, and would
        // never be uploaded. The old spot stays occupied.
        if (entry.Page >= 0) --pages[size_t(entry.Page)].Awaited;  // planned again
        entry.Page = PlaceOnPage(sprite->WidthPx, sprite->HeightPx, entry.Spot, firstPage, false);
        entry.WidthPx = sprite->WidthPx;
        entry.HeightPx = sprite->HeightPx;
        Page& page = pages[size_t(entry.Page)];
        // With planned sprites ending at rows 100 and 162, the first Add grows the page straight
        // to 162, and the second needs no resize.
        page.PlannedHeight = std::max(page.PlannedHeight, entry.Spot.Y + sprite->HeightPx);
        ++page.Awaited;
    }
}

Sprite* SpriteAtlas::Add(std::string_view name, int widthPx, int heightPx, const uint8_t* rgba) {
    if (widthPx <= 0 || heightPx <= 0 || !rgba || HasPixels(name)) return nullptr;
    bool known = entries.find(name) != entries.end();
    Entry& entry = EntryFor(name);
    // Painted names were turned away above, so an entry with a page is a planned one that is still
    // counted.
    if (entry.Page >= 0) --pages[size_t(entry.Page)].Awaited;  // in its place, or that place is given up
    const bool planned = entry.Page >= 0 && entry.WidthPx == widthPx && entry.HeightPx == heightPx &&
                         !pages[size_t(entry.Page)].Released;
    if (!planned) entry.Page = PlaceOnPage(widthPx, heightPx, entry.Spot, 0, true);
    entry.WidthPx = widthPx;
    entry.HeightPx = heightPx;
    const int page = entry.Page;
    const SkylinePacker::Spot spot = entry.Spot;
    // Growing comes first: Blit writes into the rows it adds, and V0 and V1 are divided by the
    // height it sets.
    GrowPage(page, std::max(pages[size_t(page)].PlannedHeight, spot.Y + heightPx));
    Blit(pages[size_t(page)], spot, widthPx, heightPx, rgba);

    Sprite& sprite = *entry.Picture;
    if (!known) sprite.Size = {widthPx / pixelsPerUnit, heightPx / pixelsPerUnit};
    const Bitmap& pixels = pages[size_t(page)].Pixels;
    sprite.U0 = float(spot.X) / pixels.Width;
    sprite.V0 = float(spot.Y) / pixels.Height;
    sprite.U1 = float(spot.X + widthPx) / pixels.Width;
    sprite.V1 = float(spot.Y + heightPx) / pixels.Height;
    sprite.Texture = pages[size_t(page)].Texture;  // stale until the next upload if the page is dirty
    sprite.Opaque = AllOpaque(rgba, size_t(widthPx) * size_t(heightPx));
    entry.Painted = true;
    return &sprite;
}

Sprite* SpriteAtlas::Add(std::string_view name, const Bitmap& image) {
    // The buffer must hold exactly four bytes per pixel, because Blit reads that many without
    // checking.
    if (image.Pixels.size() != size_t(image.Width) * image.Height * 4) return nullptr;
    return Add(name, image.Width, image.Height, image.Pixels.data());
}

int SpriteAtlas::PlaceOnPage(int widthPx, int heightPx, SkylinePacker::Spot& spot, size_t firstPage,
                             bool completePagesOnly) {
    // A sprite over half a page each way gets a page of exactly its size: little would fit
    // beside it, and its page is complete (ready to go up and be freed) as soon as it is in.
    const bool ownPage = widthPx * 2 > pageSize && heightPx * 2 > pageSize;
    // At page size 2048 a 1100 x 1100 sprite skips this search, while 1100 x 1000 still looks for
    // room.
    for (size_t i = firstPage; i < pages.size() && !ownPage; ++i) {
        // A freed page may have room in its packer but has no pixels left to write into.
        if (pages[i].Released || (completePagesOnly && pages[i].Awaited > 0)) continue;
        if (auto found = pages[i].Packer.Insert(widthPx, heightPx)) {
            spot = *found;
            return int(i);
        }
    }
    // A sprite larger than a page gets a page of its own size.
    int width = ownPage ? widthPx : std::max(pageSize, widthPx);
    int height = ownPage ? heightPx : std::max(pageSize, heightPx);
    // The packer gets the full height at once, while the bitmap starts with no rows and is
    // extended by GrowPage.
    pages.push_back({Bitmap(width, 0), SkylinePacker(width, height, Gap)});
    // A new page is at least as large as the sprite, so this succeeds for positive sizes, which
    // both callers have checked.
    spot = *pages.back().Packer.Insert(widthPx, heightPx);
    return int(pages.size()) - 1;
}

void SpriteAtlas::Blit(Page& page, SkylinePacker::Spot spot, int widthPx, int heightPx, const uint8_t* rgba) {
    // Copied row by row, since the source rows are packed tightly and the page's rows are as wide
    // as the page.
    for (int row = 0; row < heightPx; ++row) {
        std::memcpy(page.Pixels.At(spot.X, spot.Y + row), rgba + size_t(row) * widthPx * 4,
                    size_t(widthPx) * 4);
    }
    page.Dirty = true;
}

void SpriteAtlas::GrowPage(int index, int bottom) {
    Bitmap& pixels = pages[size_t(index)].Pixels;
    if (bottom <= pixels.Height) return;
    // Rows are added below the old ones; the vector's spare room is never touched, so it costs no
    // memory until sprites reach it.
    pixels.Height = bottom;
    pixels.Pixels.resize(size_t(pixels.Width) * size_t(bottom) * 4);
    // V is a fraction of the page height: rows 50 to 75 are 0.5 to 0.75 at height 100 but 0.25 to
    // 0.375 at height 200. U stays as it is because the width is fixed.
    for (auto& [name, entry] : entries) {
        if (entry.Page != index) continue;
        entry.Picture->V0 = float(entry.Spot.Y) / float(bottom);
        entry.Picture->V1 = float(entry.Spot.Y + entry.HeightPx) / float(bottom);
    }
}

Sprite* SpriteAtlas::Find(std::string_view name) {
    auto found = entries.find(name);
    return found == entries.end() ? nullptr : found->second.Picture.get();
}

const Sprite* SpriteAtlas::Find(std::string_view name) const {
    auto found = entries.find(name);
    return found == entries.end() ? nullptr : found->second.Picture.get();
}

bool SpriteAtlas::HasPixels(std::string_view name) const {
    auto found = entries.find(name);
    return found != entries.end() && found->second.Painted;
}

// Assigning {} would keep the vector's memory; swapping with an empty one frees it.
void SpriteAtlas::FreeIfDone(Page& page) {
    // Dirty is not tested here; callers must do it first, or pixels that never reached a texture
    // would be lost.
    if (page.Released || page.Awaited > 0) return;
    std::vector<uint8_t>().swap(page.Pixels.Pixels);
    page.Released = true;
}

void SpriteAtlas::ReleasePixels() {
    for (Page& page : pages)
        if (!page.Dirty) FreeIfDone(page);
}

bool SpriteAtlas::NeedsUpload() const {
    return std::any_of(pages.begin(), pages.end(), [](const Page& p) {
        // Pages awaiting planned sprites and pages without rows are left out, since UploadPages
        // skips them.
        return p.Dirty && !p.Released && p.Awaited == 0 && p.Pixels.Height > 0;
    });
}

bool SpriteAtlas::Upload(Renderer& renderer) {
    return UploadPages(renderer, false);
}

bool SpriteAtlas::UploadAndRelease(Renderer& renderer) {
    return UploadPages(renderer, true);
}

bool SpriteAtlas::UploadPages(Renderer& renderer, bool release) {
    const bool released = std::any_of(pages.begin(), pages.end(), [](const Page& p) { return p.Released; });
    // Another renderer needs the pixels of every page, and a freed page has none, so this refuses
    // before any state changes.
    if (uploadedTo != &renderer && released) return false;
    if (uploadedTo != &renderer) {
        for (Page& page : pages) {
            // Ids from the former renderer mean nothing to this one, so every page starts over.
            page.Texture = Renderer::Untextured;
            page.Dirty = true;
        }
        uploadedTo = &renderer;
    }
    bool ok = true;
    for (Page& page : pages) {
        // Planned sprites still to come: the page goes up once, whole, and is freed at once.
        if (page.Pixels.Height == 0 || page.Awaited > 0) continue;
        if (!page.Dirty) {
            if (release) FreeIfDone(page);
            continue;
        }
        const uint8_t* pixels = page.Pixels.Pixels.data();
        // UpdateTexture is given no size, so a page that grew needs a new texture.
        if (page.Texture != Renderer::Untextured && page.TextureHeight != page.Pixels.Height) {
            renderer.DestroyTexture(page.Texture);  // the page grew since
            page.Texture = Renderer::Untextured;
        }
        if (page.Texture == Renderer::Untextured || !renderer.UpdateTexture(page.Texture, pixels)) {
            page.Texture = renderer.CreateTexture(page.Pixels.Width, page.Pixels.Height, pixels);
        }
        page.TextureHeight = page.Pixels.Height;
        // A refused page stays dirty: its pixels are kept and the next upload tries again, while
        // the other pages still go up.
        page.Dirty = page.Texture == Renderer::Untextured;
        ok = ok && !page.Dirty;
        if (release && !page.Dirty) FreeIfDone(page);
    }
    // A new page texture changes the id for every sprite on that page, including those added long
    // before.
    for (auto& [name, entry] : entries) {
        if (entry.Painted) entry.Picture->Texture = pages[size_t(entry.Page)].Texture;
    }
    return ok;
}

}  // namespace chainfall::platform
