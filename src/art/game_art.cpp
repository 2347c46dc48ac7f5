#include "art/game_art.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "art/atlas_cache.h"
#include "art/game_art_paintings.h"
#include "art/paint_in_order.h"
#include "art/paint_powerups.h"
#include "art/sprite_catalog.h"
#include "art/sprite_painter.h"
#include "platform/services/program_build.h"

namespace chainfall {
namespace {

using platform::Vec2;

// Names the board's templates use, and the catalogue sprite each stands for. Ice frozen under
// vines, a cage or jelly shows as plain ice of the same strength: the overlay is drawn on top.
constexpr auto Aliases = std::to_array<std::pair<std::string_view, std::string_view>>({
    {"background_light", "cell_bg_light"},
    {"background_dark", "cell_bg_dark"},
    {"arrow_down", "down_arrow"},
    {"slot_Ice_Vines", "slot_Ice"},
    {"slot_Ice_Vines2", "slot_Ice2"},
    {"slot_Ice_Vines3", "slot_Ice3"},
    {"slot_Ice_Cage", "slot_Ice"},
    {"slot_Ice_Cage2", "slot_Ice2"},
    {"slot_Ice_Cage3", "slot_Ice3"},
    {"slot_Ice_Jelly", "slot_Ice"},
    {"slot_Ice_Jelly2", "slot_Ice2"},
    {"slot_Ice_Jelly3", "slot_Ice3"},
});

// Interface pictures painted at the width the in-level screen draws them (reference pixels):
// drawn pixel for pixel they stay sharp and are far cheaper to draw than stretched ones.
constexpr auto DrawnWidths = std::to_array<std::pair<std::string_view, float>>({
    {"game_bg", 1080},
    {"hud_plate", 1080},
    {"goals_panel", 730},
    {"moves_badge", 236},
    {"label_pill", 340},
    {"bar_bg", 594},  // the score bar, 440 wide in a widget shown 1.35 times larger
    {"bar_fill", 594},
    {"level_played", 150},  // the level map's buttons; the current one is shown 1.2 times larger
    {"level_current", 180},
    {"level_locked", 150},
    {"map_dot", 36},
    {"map_avatar", 130},
    {"map_patch", 400},
});

// The same for the screens outside a level: their backdrops and the map screen's islands.
constexpr auto MenuDrawnWidths = std::to_array<std::pair<std::string_view, float>>({
    {"home_bg", 1080},
    {"maps_bg", 1080},
    {"map_island_0", 600},
    {"map_island_1", 600},
    {"map_island_2", 600},
    {"map_island_3", 600},
    {"map_island_4", 600},
    {"map_island_5", 600},
    {"map_island_soon", 600},
    {"promo_panel", 1040},
    {"promo_card", 200},
    {"promo_loading", 150},
    {"promo_placeholder", 150},
    {"promo_arrow_left", 80},
    {"promo_arrow_right", 80},
});

// A page and its texture are both held while the page is uploaded; smaller pages keep that
// moment, the start's peak of memory, small.
constexpr int AtlasPageSize = 1024;

// Pictures being painted, or painted and not yet packed, hold at most this many screens of
// pixels: two backgrounds at once, with room for small pictures beside them.
constexpr float BudgetScreens = 2.5f;
// The menus' pictures painted during a level: one background at a time, since the level's own
// memory is all in use by then.
constexpr float LaterBudgetScreens = 0.6f;
constexpr float ReferenceScreenPixels = 1080.f * 1920.f;

// As PaintCanvas sizes itself.
AtlasCache::PictureSize PixelSize(Vec2 size, float pixelsPerUnit) {
    return {std::max(1, int(std::lround(size.x * pixelsPerUnit))),
            std::max(1, int(std::lround(size.y * pixelsPerUnit)))};
}

size_t Pixels(AtlasCache::PictureSize size) {
    return size_t(size.Width) * size_t(size.Height);
}

// Everything that changes the cached pixels: the build (painters, palette), the density, and
// each picture's name and size.
uint64_t CacheKey(const std::string& build, float density, const auto& pictures) {
    std::string inputs = "atlas 1\n";
    inputs += build;
    inputs += ' ';
    inputs += std::to_string(std::bit_cast<uint32_t>(density));
    for (const auto& picture : pictures) {
        inputs += '\n';
        inputs += picture.Name;
        inputs += ' ';
        inputs += std::to_string(picture.Size.Width);
        inputs += 'x';
        inputs += std::to_string(picture.Size.Height);
    }
    return AtlasCache::Hash(reinterpret_cast<const uint8_t*>(inputs.data()), inputs.size());
}

float PaintPixelsPerUnit(const SpriteRecipe& recipe, float cellPixels, float density) {
    for (const auto& widths : {std::span<const std::pair<std::string_view, float>>(DrawnWidths),
                               std::span<const std::pair<std::string_view, float>>(MenuDrawnWidths)})
        for (const auto& [name, width] : widths)
            if (name == recipe.Name && recipe.Size.x > 0) return width * density / recipe.Size.x;
    return cellPixels;
}

// Effects' and the powerup bar's pictures, sized in catalogue units (one cell) like the catalogue's.
struct Extra {
    std::string_view Name;
    Vec2 Size;
    void (*Paint)(PaintCanvas&);
};
constexpr auto Extras = std::to_array<Extra>({
    {"crusher", {1, 1}, game_paintings::Crusher},
    {"bomb", {1, 1}, game_paintings::Bomb},
    {"powerup_swap", {1, 1}, game_paintings::Swap},
    {"powerup_colorbomb", {1, 1}, game_paintings::ColorBomb},
    {"powerup_slot", {2, 2}, game_paintings::PowerupSlot},
    {"powerup_slot_locked", {2, 2}, game_paintings::PowerupSlotLocked},
});

}  // namespace

GameArt::GameArt(float density, unsigned threads) : GameArt(density, {}, threads) {}

GameArt::GameArt(float density, const std::filesystem::path& cacheFile, unsigned threads)
    : GameArt(density, cacheFile, threads, MenuArt::Now) {}

// Painted pictures handed from the menu art's worker to the thread that owns the atlas.
struct GameArt::Later {
    std::vector<Picture> pictures;
    std::mutex guard;
    std::condition_variable arrived;
    std::deque<platform::Bitmap> painted;  // in the pictures' order
    size_t added = 0;
    std::jthread worker;  // last: stopped and joined before the rest goes
};

GameArt::GameArt(float density, const std::filesystem::path& cacheFile, unsigned threads, MenuArt menuArt)
    : atlas(ReferenceCellPixels * std::max(density, MinDensity) / CellWorldSize, AtlasPageSize) {
    density = std::max(density, MinDensity);
    size_t menuPictures = 0;
    std::vector<Picture> pictures = OrderedPictures(density, menuPictures);
    std::vector<platform::SpriteAtlas::Planned> plan;
    for (const Picture& picture : pictures)
        plan.push_back({picture.Name, picture.WorldSize, picture.Size.Width, picture.Size.Height});
    // The menus' pictures on pages of their own, so the level's pages are complete (and freed
    // once uploaded) before the menus' are painted, whenever that is.
    const auto planAtlas = [&] {
        const std::span<const platform::SpriteAtlas::Planned> all(plan);
        atlas.Plan(all.first(plan.size() - menuPictures));
        atlas.Plan(all.last(menuPictures));
    };
    planAtlas();
    if (const std::string build = platform::ProgramBuildId(); !cacheFile.empty() && !build.empty()) {
        std::vector<AtlasCache::PictureSize> sizes;
        for (const Picture& picture : pictures) sizes.push_back(picture.Size);
        cache.emplace(cacheFile, CacheKey(build, density, pictures), std::move(sizes));
        bool taken = false;
        fromCache = cache->Load([&](size_t i, const uint8_t* rgba) {
            atlas.Add(pictures[i].Name, pictures[i].Size.Width, pictures[i].Size.Height, rgba);
            taken = true;
        });
        if (fromCache) {
            cache.reset();
            return;
        }
        if (taken) {  // a damaged file: what it gave is never shown
            atlas = platform::SpriteAtlas(atlas.PixelsPerUnit(), AtlasPageSize);
            planAtlas();
        }
        if (!cache->BeginSave()) cache.reset();
    }
    const size_t now = menuArt == MenuArt::Later ? pictures.size() - menuPictures : pictures.size();
    Paint(std::span(pictures).first(now), density, threads);
    if (now == pictures.size()) {
        FinishSaving();
        return;
    }
    PaintMenuArtLater({pictures.begin() + std::ptrdiff_t(now), pictures.end()}, density, threads);
}

GameArt::~GameArt() {
    if (cache) FinishMenuArt();  // a run that ends early still leaves the whole art for the next
    later.reset();
    if (cache) cache->FinishSave();
}

std::vector<GameArt::Picture> GameArt::OrderedPictures(float density, size_t& menuPictureCount) {
    const float cellPixels = ReferenceCellPixels * density;
    std::vector<Picture> pictures = CataloguePictures(cellPixels, density);
    pictures.push_back(SelectionLinePicture(cellPixels));
    const auto menu = std::stable_partition(pictures.begin(), pictures.end(), [](const Picture& picture) {
        return std::none_of(MenuDrawnWidths.begin(), MenuDrawnWidths.end(),
                            [&](const auto& entry) { return entry.first == picture.Name; });
    });
    menuPictureCount = size_t(pictures.end() - menu);
    // Biggest first: the few screen-sized backgrounds are the longest single jobs, so they start
    // at once beside the small pictures instead of last. The packing is planned apart from it.
    const auto bigger = [](const Picture& a, const Picture& b) { return Pixels(a.Size) > Pixels(b.Size); };
    std::stable_sort(pictures.begin(), menu, bigger);
    std::stable_sort(menu, pictures.end(), bigger);
    return pictures;
}

void GameArt::Paint(std::span<const Picture> pictures, float density, unsigned threads) {
    PaintJobs jobs;
    for (const Picture& picture : pictures) jobs.costs.push_back(Pixels(picture.Size));
    jobs.budget = size_t(BudgetScreens * ReferenceScreenPixels * density * density);
    jobs.paint = [&](size_t i) { return pictures[i].Paint(); };
    jobs.add = [&](size_t i, platform::Bitmap&& pixels) {
        atlas.Add(pictures[i].Name, pixels);
        if (cache) cache->Save(pixels);
    };
    PaintInOrder(jobs, threads);
}

void GameArt::PaintMenuArtLater(std::vector<Picture> pictures, float density, unsigned threads) {
    later = std::make_unique<Later>();
    later->pictures = std::move(pictures);
    later->worker = std::jthread([state = later.get(), density, threads](std::stop_token stop) {
        PaintJobs jobs;
        for (const Picture& picture : state->pictures) jobs.costs.push_back(Pixels(picture.Size));
        jobs.budget = size_t(LaterBudgetScreens * ReferenceScreenPixels * density * density);
        jobs.paint = [&](size_t i) {
            return stop.stop_requested() ? platform::Bitmap() : state->pictures[i].Paint();
        };
        jobs.add = [&](size_t, platform::Bitmap&& pixels) {
            std::lock_guard lock(state->guard);
            state->painted.push_back(std::move(pixels));
            state->arrived.notify_all();
        };
        PaintInOrder(jobs, threads);
    });
}

void GameArt::AddPaintedMenuArt() {
    while (later) {
        platform::Bitmap pixels;
        {
            std::lock_guard lock(later->guard);
            if (later->painted.empty()) return;
            pixels = std::move(later->painted.front());
            later->painted.pop_front();
        }
        AddMenuPicture(std::move(pixels));
    }
}

void GameArt::FinishMenuArt() {
    while (later) {
        platform::Bitmap pixels;
        {
            std::unique_lock lock(later->guard);
            later->arrived.wait(lock, [&] { return !later->painted.empty(); });
            pixels = std::move(later->painted.front());
            later->painted.pop_front();
        }
        AddMenuPicture(std::move(pixels));
    }
}

void GameArt::AddMenuPicture(platform::Bitmap&& pixels) {
    atlas.Add(later->pictures[later->added].Name, pixels);
    if (cache) cache->Save(pixels);
    if (++later->added < later->pictures.size()) return;
    later.reset();
    FinishSaving();
}

void GameArt::FinishSaving() {
    if (cache) cache->FinishSave();
    cache.reset();
}

std::vector<GameArt::Picture> GameArt::CataloguePictures(float cellPixels, float density) {
    std::vector<Picture> pictures;
    for (const SpriteRecipe& recipe : SpriteCatalog::All()) {
        const float pixelsPerUnit = PaintPixelsPerUnit(recipe, cellPixels, density);
        pictures.push_back(
            {recipe.Name, recipe.Size * CellWorldSize, PixelSize(recipe.Size, pixelsPerUnit),
             [&recipe, pixelsPerUnit] { return SpritePainter::Paint(recipe, pixelsPerUnit); }});
    }
    for (const Extra& extra : Extras) {
        pictures.push_back(
            {extra.Name, extra.Size * CellWorldSize, PixelSize(extra.Size, cellPixels), [&extra, cellPixels] {
                 PaintCanvas canvas(extra.Size, cellPixels);
                 extra.Paint(canvas);
                 return canvas.ToBitmap();
             }});
    }
    return pictures;
}

// The drag line is stretched between cell centres: its piece stands on the start point and
// reaches up, so the picture's visible half is its upper one.
GameArt::Picture GameArt::SelectionLinePicture(float cellPixels) {
    const Vec2 size{0.12f * CellWorldSize, 2 * LinePieceLength};
    const float pixelsPerUnit = cellPixels / CellWorldSize;
    return {"selection_line", size, PixelSize(size, pixelsPerUnit), [size, pixelsPerUnit] {
                PaintCanvas canvas(size, pixelsPerUnit);
                game_paintings::SelectionLine(canvas);
                return canvas.ToBitmap();
            }};
}

const platform::Sprite* GameArt::FindRemotePicture(std::string_view key) const {
    return atlas.Find(std::string(RemotePrefix) + std::string(key));
}

const platform::Sprite* GameArt::AddRemotePicture(std::string_view key, const platform::Bitmap& picture) {
    if (const platform::Sprite* known = FindRemotePicture(key)) return known;
    if (remotePictures >= MaxRemotePictures) return nullptr;
    const platform::Sprite* added = atlas.Add(std::string(RemotePrefix) + std::string(key), picture);
    remotePictures += added != nullptr;
    return added;
}

const platform::Sprite* GameArt::Find(std::string_view name) const {
    if (const platform::Sprite* sprite = atlas.Find(name)) return sprite;
    for (const auto& [alias, real] : Aliases)
        if (alias == name) return atlas.Find(real);
    return nullptr;
}

platform::Bitmap GameArt::PaintIcon(int size) {
    PaintCanvas canvas({1, 1}, float(std::max(size, 1)));
    game_paintings::Icon(canvas);
    return canvas.ToBitmap();
}

}  // namespace chainfall
