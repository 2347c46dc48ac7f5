#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "art/atlas_cache.h"
#include "art/paint_in_order.h"
#include "platform/render/bitmap.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_atlas.h"

namespace chainfall {

// The game's pictures for one run: every catalogue sprite painted at the screen's density into
// one atlas, the few pictures only the board's effects use (the drag line, the powerups), and
// the names the board's templates know some catalogue sprites by.
//
// A board cell is CellWorldSize world units wide. The board camera's zoom is made for cells of
// about that size: with it a board fills most of a phone's width and sits under the top bar.
class GameArt final : public platform::SpriteProvider {
public:
    static constexpr float CellWorldSize = 2.25f;
    // Pixels a catalogue unit (one cell) is painted with on the 1080 x 1920 reference screen:
    // what a cell takes there on the largest boards (8 and 9 cells wide), so those draw their
    // cells pixel for pixel, the cheapest and sharpest way; smaller boards scale them up.
    static constexpr float ReferenceCellPixels = 108;
    // World length of the drag line's visible half; the drag line stretches its pieces by it.
    static constexpr float LinePieceLength = 1.5f;

    // density: screen pixels per pixel of the reference screen (0.5 for a 540 x 960 window).
    // The pictures are painted on `threads` threads; the atlas comes out the same for any number.
    explicit GameArt(float density, unsigned threads = PaintThreads());
    // The same, taking the pictures from cacheFile when it holds them for this density and this
    // build of the program, and writing them there after painting otherwise.
    GameArt(float density, const std::filesystem::path& cacheFile, unsigned threads = PaintThreads());

    // Later: the pictures only the screens outside a level show (the menus' backdrops, the map's
    // islands, the promotion panel) are painted on a worker after construction, for a launch
    // straight into a level; the atlas holds them once FinishMenuArt (or AddPaintedMenuArt, for
    // the last of them) has run. The atlas's packing and the cache are as with Now.
    enum class MenuArt { Now, Later };
    GameArt(float density, const std::filesystem::path& cacheFile, unsigned threads, MenuArt menuArt);
    ~GameArt() override;
    GameArt(const GameArt&) = delete;
    GameArt& operator=(const GameArt&) = delete;

    bool MenuArtPending() const { return later != nullptr; }
    // Puts the menu pictures painted so far into the atlas; never waits.
    void AddPaintedMenuArt();
    // Puts all of them in, waiting for those still being painted.
    void FinishMenuArt();

    const platform::Sprite* Find(std::string_view name) const override;

    // Pictures that arrive while the game runs (the promotion panel's icons), under a key of the
    // caller's (their address). The atlas never gives space back, so a run keeps at most
    // MaxRemotePictures; past that, and for a picture that does not fit, null.
    static constexpr int MaxRemotePictures = 64;
    const platform::Sprite* FindRemotePicture(std::string_view key) const;
    const platform::Sprite* AddRemotePicture(std::string_view key, const platform::Bitmap& picture);
    // Pixels painted or added since the last upload.
    bool NeedsUpload() const { return atlas.NeedsUpload(); }
    // Makes (or refreshes) the atlas textures in this renderer.
    bool Upload(platform::Renderer& renderer) { return atlas.Upload(renderer); }
    void ReleasePixels() { atlas.ReleasePixels(); }
    // Upload, freeing each page as soon as it is a texture (the window's art needs no other copy).
    bool UploadAndRelease(platform::Renderer& renderer) { return atlas.UploadAndRelease(renderer); }
    const platform::SpriteAtlas& Atlas() const { return atlas; }
    bool FromCache() const { return fromCache; }

    // The window icon: a chain of three tiles on a sky tile, size x size pixels.
    static platform::Bitmap PaintIcon(int size);

private:
    static constexpr float MinDensity = 0.1f;

    // One picture to paint and pack under Name.
    struct Picture {
        std::string_view Name;
        platform::Vec2 WorldSize;
        AtlasCache::PictureSize Size;
        std::function<platform::Bitmap()> Paint;
    };
    static std::vector<Picture> CataloguePictures(float cellPixels, float density);
    static Picture SelectionLinePicture(float cellPixels);
    // Level pictures first, then the menu pictures (MenuPictureCount of them); each part
    // biggest first.
    static std::vector<Picture> OrderedPictures(float density, size_t& menuPictureCount);
    // Paints the pictures into the atlas, and into the cache as well when one is saving.
    void Paint(std::span<const Picture> pictures, float density, unsigned threads);
    void AddMenuPicture(platform::Bitmap&& pixels);
    void PaintMenuArtLater(std::vector<Picture> pictures, float density, unsigned threads);
    void FinishSaving();

    struct Later;

    static constexpr std::string_view RemotePrefix = "remote:";

    platform::SpriteAtlas atlas;
    std::optional<AtlasCache> cache;  // while saving
    bool fromCache = false;
    int remotePictures = 0;
    std::unique_ptr<Later> later;  // while menu pictures are still to come
};

}  // namespace chainfall
