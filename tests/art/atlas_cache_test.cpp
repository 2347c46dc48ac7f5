#include "art/atlas_cache.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "art/game_art.h"
#include "art/sprite_catalog.h"

namespace chainfall {
namespace {

namespace fs = std::filesystem;

constexpr float Density = 0.2f;  // small pictures: quick to paint

class AtlasCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder =
            fs::temp_directory_path() /
            ("atlas_cache_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
             "_" + std::to_string(::getpid()));
        fs::remove_all(folder);
        file = folder / "cache" / "atlas.bin";
    }
    void TearDown() override { fs::remove_all(folder); }

    static void ExpectSameAtlas(const GameArt& a, const GameArt& b) {
        ASSERT_EQ(a.Atlas().PageCount(), b.Atlas().PageCount());
        for (int page = 0; page < a.Atlas().PageCount(); ++page)
            EXPECT_TRUE(a.Atlas().PageBitmap(page).Pixels == b.Atlas().PageBitmap(page).Pixels)
                << "page " << page;
        for (const SpriteRecipe& recipe : SpriteCatalog::All()) {
            EXPECT_EQ(a.Find(recipe.Name)->U0, b.Find(recipe.Name)->U0) << recipe.Name;
            EXPECT_EQ(a.Find(recipe.Name)->V1, b.Find(recipe.Name)->V1) << recipe.Name;
            EXPECT_EQ(a.Find(recipe.Name)->Opaque, b.Find(recipe.Name)->Opaque) << recipe.Name;
        }
    }

    fs::path folder, file;
};

// The first start paints and keeps the pictures; the next takes them from the file, and draws
// the very same atlas.
TEST_F(AtlasCacheTest, TheNextStartTakesTheSameArtFromTheFile) {
    const GameArt painted(Density, file);
    EXPECT_FALSE(painted.FromCache());
    ASSERT_TRUE(fs::exists(file));
    EXPECT_FALSE(fs::exists(fs::path(file) += ".tmp"));
    const GameArt cached(Density, file);
    EXPECT_TRUE(cached.FromCache());
    ExpectSameAtlas(painted, cached);
    ExpectSameAtlas(GameArt(Density, 1), cached);
}

// A launch into a level paints the menus' pictures after it starts. Until they are added the
// atlas holds every other picture and none of theirs; once added, and in the file written for
// the next start, the atlas is the one painted all at once. A run that ends before they are in
// still leaves the whole art in the file.
TEST_F(AtlasCacheTest, MenuPicturesPaintedLaterGiveTheSameAtlasAndFile) {
    const GameArt reference(Density, 1);
    for (bool finished : {true, false}) {
        SCOPED_TRACE(finished ? "menu art added" : "ended before the menu art was in");
        fs::remove_all(folder);
        {
            GameArt later(Density, file, 3, GameArt::MenuArt::Later);
            EXPECT_TRUE(later.MenuArtPending());
            EXPECT_TRUE(later.Atlas().HasPixels("game_bg"));
            EXPECT_TRUE(later.Atlas().HasPixels("tile_Color1"));
            for (const char* menu : {"home_bg", "maps_bg", "map_island_0", "promo_panel"}) {
                EXPECT_FALSE(later.Atlas().HasPixels(menu)) << menu;
                EXPECT_NE(later.Find(menu), nullptr) << menu;  // named already, for screens built early
            }
            if (finished) {
                later.FinishMenuArt();
                EXPECT_FALSE(later.MenuArtPending());
                ExpectSameAtlas(reference, later);
                EXPECT_TRUE(fs::exists(file));
            }
        }
        EXPECT_FALSE(fs::exists(fs::path(file) += ".tmp"));
        const GameArt cached(Density, file);
        EXPECT_TRUE(cached.FromCache());
        ExpectSameAtlas(reference, cached);
    }
}

void Truncate(const fs::path& file, size_t keep) {
    fs::resize_file(file, keep);
}

void FlipByte(const fs::path& file, size_t at) {
    std::fstream stream(file, std::ios::in | std::ios::out | std::ios::binary);
    stream.seekg(std::streamoff(at));
    const char byte = char(stream.get() ^ 0x10);
    stream.seekp(std::streamoff(at));
    stream.put(byte);
}

void Overwrite(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A file cut short, damaged anywhere, made for other pictures or not a cache at all is never
// drawn from: the art is painted (the same as without a cache) and the file is written anew.
TEST_F(AtlasCacheTest, ADamagedOrForeignFileIsPaintedOverNeverShown) {
    const GameArt reference(Density, 1);
    struct Case {
        const char* what;
        std::function<void(const fs::path&, size_t size)> spoil;
    };
    const std::vector<Case> cases = {
        {"cut to half", [](const fs::path& f, size_t size) { Truncate(f, size / 2); }},
        {"cut by one byte", [](const fs::path& f, size_t size) { Truncate(f, size - 1); }},
        {"header only", [](const fs::path& f, size_t) { Truncate(f, 32); }},
        {"empty", [](const fs::path& f, size_t) { Truncate(f, 0); }},
        {"a pixel changed", [](const fs::path& f, size_t size) { FlipByte(f, size / 2); }},
        {"the last pixel changed", [](const fs::path& f, size_t size) { FlipByte(f, size - 1); }},
        {"the key changed", [](const fs::path& f, size_t) { FlipByte(f, 9); }},
        {"the checksum changed", [](const fs::path& f, size_t) { FlipByte(f, 25); }},
        {"longer than it should be",
         [](const fs::path& f, size_t) { std::ofstream(f, std::ios::binary | std::ios::app) << "extra"; }},
        {"not a cache", [](const fs::path& f, size_t) { Overwrite(f, "PNG garbage"); }},
        {"for another density", [](const fs::path& f, size_t) { GameArt other(Density * 2, f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        { GameArt first(Density, file); }
        c.spoil(file, size_t(fs::file_size(file)));
        const GameArt repainted(Density, file);
        EXPECT_FALSE(repainted.FromCache());
        ExpectSameAtlas(reference, repainted);
        EXPECT_TRUE(GameArt(Density, file).FromCache());  // written anew
    }
}

// A cache that cannot be written (its folder is a file) costs nothing but the painting.
TEST_F(AtlasCacheTest, AnUnwritableCacheStillPaints) {
    fs::create_directories(folder);
    Overwrite(folder / "cache", "a file, not a folder");
    const GameArt art(Density, file);
    EXPECT_FALSE(art.FromCache());
    ExpectSameAtlas(GameArt(Density, 1), art);
    EXPECT_FALSE(GameArt(Density, file).FromCache());
}

// The file is read picture by picture: each is handed over in order with its own pixels, and a
// file whose last byte changed still reports failure after handing them all over.
TEST_F(AtlasCacheTest, PicturesAreHandedOverInOrderAndAChangeIsFoundAtTheEnd) {
    const std::vector<AtlasCache::PictureSize> sizes = {{3, 2}, {1, 1}, {4, 5}};
    std::vector<platform::Bitmap> pictures;
    for (size_t i = 0; i < sizes.size(); ++i) {
        pictures.emplace_back(sizes[i].Width, sizes[i].Height);
        for (size_t b = 0; b < pictures.back().Pixels.size(); ++b)
            pictures.back().Pixels[b] = uint8_t(i * 50 + b);
    }
    AtlasCache writer(file, 42, sizes);
    ASSERT_TRUE(writer.BeginSave());
    for (const platform::Bitmap& picture : pictures) writer.Save(picture);
    ASSERT_TRUE(writer.FinishSave());

    auto load = [&](uint64_t key, std::vector<size_t>& order) {
        AtlasCache reader(file, key, sizes);
        return reader.Load([&](size_t i, const uint8_t* rgba) {
            order.push_back(i);
            EXPECT_TRUE(std::equal(pictures[i].Pixels.begin(), pictures[i].Pixels.end(), rgba)) << i;
        });
    };
    std::vector<size_t> order;
    EXPECT_TRUE(load(42, order));
    EXPECT_EQ(order, (std::vector<size_t>{0, 1, 2}));

    order.clear();
    EXPECT_FALSE(load(43, order)) << "another key";
    EXPECT_TRUE(order.empty()) << "a foreign file hands nothing over";

    FlipByte(file, size_t(fs::file_size(file)) - 1);
    pictures.back().Pixels.back() ^= 0x10;
    order.clear();
    EXPECT_FALSE(load(42, order));
    EXPECT_EQ(order.size(), 3u);
}

TEST(AtlasCacheHash, EveryByteCounts) {
    std::vector<uint8_t> bytes(101, 7);
    const uint64_t whole = AtlasCache::Hash(bytes.data(), bytes.size());
    for (size_t at : {size_t(0), size_t(31), size_t(64), size_t(100)}) {
        bytes[at] ^= 1;
        EXPECT_NE(AtlasCache::Hash(bytes.data(), bytes.size()), whole) << at;
        bytes[at] ^= 1;
    }
    EXPECT_NE(AtlasCache::Hash(bytes.data(), bytes.size() - 1), whole);
}

}  // namespace
}  // namespace chainfall
