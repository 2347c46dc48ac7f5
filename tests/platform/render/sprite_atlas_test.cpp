#include "platform/render/sprite_atlas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/backends/headless/software_renderer.h"

namespace chainfall::platform {
namespace {

// A sprite whose every pixel encodes its own id, so a mix-up shows.
Bitmap Filled(int width, int height, uint8_t id) {
    Bitmap image(width, height);
    for (size_t i = 0; i < image.Pixels.size(); i += 4) {
        image.Pixels[i] = id, image.Pixels[i + 1] = 255 - id, image.Pixels[i + 2] = 7,
        image.Pixels[i + 3] = 255;
    }
    return image;
}

// The page pixel at a sprite's texture coordinate (u, v in 0..1 of the sprite).
const uint8_t* PagePixel(const SpriteAtlas& atlas, int page, const Sprite& sprite, float u, float v) {
    const Bitmap& image = atlas.PageBitmap(page);
    int x = int(std::floor((sprite.U0 + (sprite.U1 - sprite.U0) * u) * image.Width));
    int y = int(std::floor((sprite.V0 + (sprite.V1 - sprite.V0) * v) * image.Height));
    return image.At(std::min(x, image.Width - 1), std::min(y, image.Height - 1));
}

TEST(SpriteAtlas, PacksManySpritesWithoutOverlap) {
    SpriteAtlas atlas(100, 512);
    const int count = 40;
    for (int i = 0; i < count; ++i) {
        ASSERT_TRUE(atlas.Add("s" + std::to_string(i), Filled(20 + i % 5 * 7, 30 + i % 3 * 10, uint8_t(i))))
            << i;
    }
    ASSERT_EQ(atlas.PageCount(), 1);
    for (int i = 0; i < count; ++i) {
        const Sprite* sprite = atlas.Find("s" + std::to_string(i));
        ASSERT_NE(sprite, nullptr);
        for (auto [u, v] : {std::pair{0.01f, 0.01f}, {0.99f, 0.99f}, {0.5f, 0.5f}, {0.99f, 0.01f}}) {
            EXPECT_EQ(PagePixel(atlas, 0, *sprite, u, v)[0], i) << "sprite " << i << " at " << u << "," << v;
        }
    }
    EXPECT_EQ(atlas.Find("missing"), nullptr);
}

TEST(SpriteAtlas, SizeComesFromPixelsOrFromTheReservation) {
    SpriteAtlas atlas(200);  // density 2
    Sprite* painted = atlas.Add("panel", Filled(300, 100, 1));
    ASSERT_NE(painted, nullptr);
    EXPECT_EQ(painted->Size, (Vec2{1.5f, 0.5f}));

    Sprite* reserved = atlas.Reserve("tile", {1, 1});
    EXPECT_EQ(reserved->Texture, Renderer::Untextured);
    EXPECT_FALSE(atlas.HasPixels("tile"));
    Sprite* filled = atlas.Add("tile", Filled(199, 199, 2));  // rounded pixel size keeps the exact world size
    EXPECT_EQ(filled, reserved);
    EXPECT_EQ(filled->Size, (Vec2{1, 1}));
    EXPECT_TRUE(atlas.HasPixels("tile"));
    EXPECT_EQ(atlas.Reserve("tile", {3, 3})->Size, (Vec2{1, 1}));
    const SpriteProvider& provider = atlas;  // what the engine hands to the game
    EXPECT_EQ(provider.Find("tile"), reserved);
}

TEST(SpriteAtlas, RefusesRepaintingAndEmptyInput) {
    SpriteAtlas atlas(100);
    ASSERT_TRUE(atlas.Add("a", Filled(4, 4, 1)));
    EXPECT_EQ(atlas.Add("a", Filled(4, 4, 2)), nullptr);
    EXPECT_EQ(atlas.Add("b", 0, 4, Filled(4, 4, 2).Pixels.data()), nullptr);
    EXPECT_EQ(atlas.Add("c", Bitmap()), nullptr);
    EXPECT_EQ(atlas.Size(), 1u);
}

TEST(SpriteAtlas, OverflowOpensNewPagesAndHugeSpritesGetTheirOwn) {
    SpriteAtlas atlas(100, 64);
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(atlas.Add("q" + std::to_string(i), Filled(40, 40, uint8_t(i))));
    EXPECT_EQ(atlas.PageCount(), 5);  // one 40x40 (plus gap) per 64x64 page
    Sprite* huge = atlas.Add("huge", Filled(100, 30, 9));
    ASSERT_NE(huge, nullptr);
    EXPECT_EQ(atlas.PageBitmap(atlas.PageCount() - 1).Width, 100);
    EXPECT_FLOAT_EQ(huge->U1 - huge->U0, 1.f);
}

TEST(SpriteAtlas, UploadGivesTexturesThatDrawTheSprite) {
    std::string error;
    auto renderer = SoftwareRenderer::Create(32, 32, error);
    ASSERT_TRUE(renderer) << error;
    SpriteAtlas atlas(100, 128);
    atlas.Add("other", Filled(10, 10, 50));
    Sprite* sprite = atlas.Add("mine", Filled(16, 16, 200));
    ASSERT_TRUE(atlas.Upload(*renderer));
    ASSERT_NE(sprite->Texture, Renderer::Untextured);

    renderer->Clear(Color::Grey(0));
    Mesh quad;
    quad.AddQuad({{0, 0}, {sprite->U0, sprite->V0}}, {{32, 0}, {sprite->U1, sprite->V0}},
                 {{32, 32}, {sprite->U1, sprite->V1}}, {{0, 32}, {sprite->U0, sprite->V1}});
    ASSERT_TRUE(renderer->Draw(quad, sprite->Texture));
    Bitmap frame = renderer->ReadPixels();
    for (auto [x, y] : {std::pair{1, 1}, {16, 16}, {30, 30}})
        EXPECT_EQ(frame.At(x, y)[0], 200) << x << "," << y;

    // Sprites added after an upload reach the texture on the next upload.
    Sprite* later = atlas.Add("later", Filled(8, 8, 9));
    ASSERT_TRUE(atlas.Upload(*renderer));
    EXPECT_EQ(later->Texture, sprite->Texture);
}

// The window frees the painted pages once they are textures: what is drawn stays the same,
// later sprites get a page of their own, and no other renderer can be given freed pixels.
TEST(SpriteAtlas, ReleasedPagesStillDrawAndLaterSpritesGetANewPage) {
    std::string error;
    auto renderer = SoftwareRenderer::Create(16, 16, error);
    auto other = SoftwareRenderer::Create(16, 16, error);
    ASSERT_TRUE(renderer && other) << error;
    SpriteAtlas atlas(100, 128);
    Sprite* sprite = atlas.Add("mine", Filled(16, 16, 200));
    ASSERT_TRUE(atlas.Upload(*renderer));
    const int texture = sprite->Texture;
    auto draw = [&](const Sprite& s) {
        renderer->Clear(Color::Grey(0));
        Mesh quad;
        quad.AddQuad({{0, 0}, {s.U0, s.V0}}, {{16, 0}, {s.U1, s.V0}}, {{16, 16}, {s.U1, s.V1}},
                     {{0, 16}, {s.U0, s.V1}});
        EXPECT_TRUE(renderer->Draw(quad, s.Texture));
        return renderer->ReadPixels().Pixels;
    };
    const std::vector<uint8_t> before = draw(*sprite);

    atlas.ReleasePixels();
    EXPECT_EQ(atlas.PageBitmap(0).Pixels.capacity(), 0u) << "the memory itself is freed";
    EXPECT_EQ(sprite->Texture, texture);
    EXPECT_EQ(draw(*sprite), before);

    Sprite* later = atlas.Add("later", Filled(8, 8, 9));
    ASSERT_TRUE(atlas.Upload(*renderer));
    EXPECT_EQ(atlas.PageCount(), 2);
    EXPECT_NE(later->Texture, texture);
    EXPECT_EQ(draw(*later)[0], 9);
    EXPECT_EQ(draw(*sprite), before) << "the freed page keeps its texture";

    EXPECT_FALSE(atlas.Upload(*other));
    EXPECT_EQ(sprite->Texture, texture) << "a refused upload changes nothing";
}

// Pages are as tall as their sprites reach, so a half-empty page costs half; sprites placed
// before the page grew still find their pixels.
TEST(SpriteAtlas, PagesGrowOnlyAsFarAsTheSpritesReach) {
    SpriteAtlas atlas(100, 256);
    Sprite* first = atlas.Add("first", Filled(100, 20, 1));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(atlas.PageBitmap(0).Height, 20);
    Sprite* second = atlas.Add("second", Filled(200, 50, 2));  // a new shelf below
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(atlas.PageCount(), 1);
    EXPECT_EQ(atlas.PageBitmap(0).Height, 20 + 2 + 50);
    for (auto [sprite, id] : {std::pair{first, 1}, {second, 2}})
        for (auto [u, v] : {std::pair{0.01f, 0.01f}, {0.99f, 0.99f}})
            EXPECT_EQ(PagePixel(atlas, 0, *sprite, u, v)[0], id) << sprite->Name << " at " << u << "," << v;
}

// Uploading and releasing in one go frees every page's memory (also a page uploaded before) and
// draws as a plain upload does, including a page that grew after it was first uploaded.
TEST(SpriteAtlas, UploadAndReleaseFreesEveryPageAndDrawsTheSame) {
    std::string error;
    auto renderer = SoftwareRenderer::Create(16, 16, error);
    ASSERT_TRUE(renderer) << error;
    SpriteAtlas atlas(100, 64);
    Sprite* early = atlas.Add("early", Filled(16, 16, 40));
    ASSERT_TRUE(atlas.Upload(*renderer));
    Sprite* grown = atlas.Add("grown", Filled(16, 30, 80));  // the same page, taller now
    atlas.Add("elsewhere", Filled(60, 60, 120));             // a page of its own
    ASSERT_TRUE(atlas.UploadAndRelease(*renderer));
    for (int page = 0; page < atlas.PageCount(); ++page)
        EXPECT_EQ(atlas.PageBitmap(page).Pixels.capacity(), 0u) << "page " << page;
    for (auto [sprite, id] : {std::pair{early, 40}, {grown, 80}}) {
        renderer->Clear(Color::Grey(0));
        Mesh quad;
        quad.AddQuad({{0, 0}, {sprite->U0, sprite->V0}}, {{16, 0}, {sprite->U1, sprite->V0}},
                     {{16, 16}, {sprite->U1, sprite->V1}}, {{0, 16}, {sprite->U0, sprite->V1}});
        ASSERT_TRUE(renderer->Draw(quad, sprite->Texture));
        const Bitmap frame = renderer->ReadPixels();
        for (auto [x, y] : {std::pair{0, 0}, {15, 15}}) EXPECT_EQ(frame.At(x, y)[0], id) << sprite->Name;
    }
}

// Sprites planned ahead are packed tallest first: the page comes out smaller than packing them
// in their painting order, the same whatever order they are painted in, and made once at its
// final height.
TEST(SpriteAtlas, PlannedSpritesPackTighterAndTheSameInAnyPaintingOrder) {
    std::vector<std::pair<int, int>> sizes;  // painting order: wide and flat, then tall and thin
    for (int i = 0; i < 6; ++i) sizes.insert(sizes.end(), {{60, 10}, {10, 60}});
    std::vector<std::string> names;
    std::vector<SpriteAtlas::Planned> plan;
    for (size_t i = 0; i < sizes.size(); ++i) names.push_back("s" + std::to_string(i));
    for (size_t i = 0; i < sizes.size(); ++i)
        plan.push_back({names[i], {1, 1}, sizes[i].first, sizes[i].second});

    SpriteAtlas unplanned(100, 128);
    for (size_t i = 0; i < sizes.size(); ++i)
        ASSERT_TRUE(unplanned.Add(names[i], Filled(sizes[i].first, sizes[i].second, uint8_t(i))));
    auto paint = [&](bool reversed) {
        auto atlas = std::make_unique<SpriteAtlas>(100, 128);
        atlas->Plan(plan);
        EXPECT_FALSE(atlas->HasPixels(names[0]));
        const uint8_t* made = nullptr;
        for (size_t k = 0; k < sizes.size(); ++k) {
            const size_t i = reversed ? sizes.size() - 1 - k : k;
            EXPECT_TRUE(atlas->Add(names[i], Filled(sizes[i].first, sizes[i].second, uint8_t(i))));
            if (k == 0) made = atlas->PageBitmap(0).Pixels.data();
        }
        EXPECT_EQ(atlas->PageBitmap(0).Pixels.data(), made) << "made once, at its final height";
        return atlas;
    };
    auto forward = paint(false), backward = paint(true);
    ASSERT_EQ(forward->PageCount(), 1);
    EXPECT_LT(forward->PageBitmap(0).Height, unplanned.PageBitmap(0).Height);
    EXPECT_EQ(forward->PageBitmap(0).Pixels, backward->PageBitmap(0).Pixels);
    for (size_t i = 0; i < sizes.size(); ++i) {
        const Sprite& sprite = *forward->Find(names[i]);
        EXPECT_EQ(sprite.Size, (Vec2{1, 1})) << "the planned world size";
        for (auto [u, v] : {std::pair{0.01f, 0.01f}, {0.99f, 0.99f}})
            EXPECT_EQ(PagePixel(*forward, 0, sprite, u, v)[0], i) << names[i] << " at " << u << "," << v;
    }
}

// A page goes up only once every sprite planned for it is in, and a release frees it only then:
// until then its painted sprites have no texture and the page keeps its pixels. Sprites planned
// apart go on pages of their own, and unplanned ones never join a page still waiting.
TEST(SpriteAtlas, APlannedPageGoesUpAndIsFreedOnlyOnceComplete) {
    std::string error;
    auto renderer = SoftwareRenderer::Create(16, 16, error);
    ASSERT_TRUE(renderer) << error;
    SpriteAtlas atlas(100, 128);
    const std::vector<SpriteAtlas::Planned> level = {{"a", {1, 1}, 20, 20}, {"b", {1, 1}, 30, 20}};
    const std::vector<SpriteAtlas::Planned> menus = {{"m", {1, 1}, 20, 20}};
    atlas.Plan(level);
    atlas.Plan(menus);
    ASSERT_EQ(atlas.PageCount(), 2) << "planned apart, on a page of its own";

    Sprite* a = atlas.Add("a", Filled(20, 20, 10));
    Sprite* loose = atlas.Add("loose", Filled(10, 10, 40));
    ASSERT_EQ(atlas.PageCount(), 3) << "the unplanned sprite keeps off both waiting pages";
    Sprite* m = atlas.Add("m", Filled(20, 20, 30));
    ASSERT_TRUE(a && m && loose);
    ASSERT_TRUE(atlas.UploadAndRelease(*renderer));
    EXPECT_EQ(a->Texture, Renderer::Untextured) << "its page still waits for b";
    EXPECT_GT(atlas.PageBitmap(0).Pixels.capacity(), 0u);
    EXPECT_NE(m->Texture, Renderer::Untextured);
    EXPECT_NE(loose->Texture, Renderer::Untextured);
    EXPECT_FALSE(atlas.NeedsUpload());

    Sprite* b = atlas.Add("b", Filled(30, 20, 20));
    ASSERT_TRUE(b);
    EXPECT_TRUE(atlas.NeedsUpload());
    ASSERT_TRUE(atlas.UploadAndRelease(*renderer));
    for (int page = 0; page < atlas.PageCount(); ++page)
        EXPECT_EQ(atlas.PageBitmap(page).Pixels.capacity(), 0u) << "page " << page;
    for (auto [sprite, id] : {std::pair{a, 10}, {b, 20}, {m, 30}, {loose, 40}}) {
        renderer->Clear(Color::Grey(0));
        Mesh quad;
        quad.AddQuad({{0, 0}, {sprite->U0, sprite->V0}}, {{16, 0}, {sprite->U1, sprite->V0}},
                     {{16, 16}, {sprite->U1, sprite->V1}}, {{0, 16}, {sprite->U0, sprite->V1}});
        ASSERT_TRUE(renderer->Draw(quad, sprite->Texture)) << sprite->Name;
        EXPECT_EQ(renderer->ReadPixels().At(8, 8)[0], id) << sprite->Name;
    }
}

// A planned sprite painted at another size is placed anew, and the page planned for it stops
// waiting for it; a sprite over half a page each way gets a page of exactly its size.
TEST(SpriteAtlas, PlannedSpritesAtAnotherSizeAndBigSpritesOnPagesOfTheirOwn) {
    std::string error;
    auto renderer = SoftwareRenderer::Create(16, 16, error);
    ASSERT_TRUE(renderer) << error;
    SpriteAtlas atlas(100, 64);
    const std::vector<SpriteAtlas::Planned> plan = {
        {"big", {1, 1}, 40, 36}, {"small", {1, 1}, 20, 20}, {"resized", {1, 1}, 20, 20}};
    atlas.Plan(plan);
    ASSERT_EQ(atlas.PageCount(), 2);
    Sprite* big = atlas.Add("big", Filled(40, 36, 50));
    Sprite* small = atlas.Add("small", Filled(20, 20, 60));
    Sprite* resized = atlas.Add("resized", Filled(8, 12, 70));
    ASSERT_TRUE(big && small && resized);
    EXPECT_EQ(resized->Size, (Vec2{1, 1})) << "the planned world size";
    EXPECT_EQ(atlas.PageBitmap(0).Width, 40);
    EXPECT_EQ(atlas.PageBitmap(0).Height, 36);
    ASSERT_TRUE(atlas.UploadAndRelease(*renderer)) << "no page waits for the resized sprite";
    for (const Sprite* sprite : {big, small, resized}) EXPECT_NE(sprite->Texture, Renderer::Untextured);
    EXPECT_FALSE(atlas.NeedsUpload());
}

}  // namespace
}  // namespace chainfall::platform
