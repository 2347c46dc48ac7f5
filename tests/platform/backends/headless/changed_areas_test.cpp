// What the software renderer tells a window to send, and the frames it draws on several threads.
// A window shows only the areas it is told about, so a changed pixel outside them stays stale on
// screen; and a frame drawn by several threads must be the same pixels as one drawn by one.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/backends/headless/software_renderer.h"

namespace chainfall::platform {
namespace {

using raster::Pixel;

struct Sprite {
    float X, Y, W, H, Angle;
    int Texture;  // index into the scene's textures, -1 for none
    Color Tint;
    bool Turned;
};

// Sprites of every kind over a backdrop, as the game draws: textured, flat, see-through,
// tinted, turned (the triangle path) and partly off the frame.
class Scene {
public:
    Scene(int width, int height, unsigned seed, int count) : width(width), height(height), random(seed) {
        for (int i = 0; i < count; ++i)
            sprites.push_back(
                {Uniform(-40, float(width)), Uniform(-40, float(height)), Uniform(2, 90), Uniform(2, 90),
                 Uniform(0, 6.3f), int(random() % 3) - 1,
                 Color{Uniform(0, 1), Uniform(0, 1), Uniform(0, 1), i % 3 ? 1.f : Uniform(0, 1)},
                 random() % 3 == 0});
    }

    void MakeTextures(Renderer& renderer) {
        textures.clear();
        for (const int side : {8, 20}) {
            std::vector<Pixel> texels(size_t(side * side));
            for (Pixel& p : texels)
                p = Pixel(random() & 0xFFFFFFu) | Pixel(random() % 3 ? 255 : random() & 255) << 24;
            textures.push_back(
                renderer.CreateTexture(side, side, reinterpret_cast<const uint8_t*>(texels.data())));
        }
    }

    // Moves every `nth` sprite a little; 1 moves them all.
    void Move(int nth) {
        for (size_t i = 0; i < sprites.size(); i += size_t(nth)) {
            sprites[i].X += Uniform(-9, 9);
            sprites[i].Y += Uniform(-9, 9);
            sprites[i].Angle += Uniform(-0.3f, 0.3f);
        }
    }

    void Draw(Renderer& renderer, bool clear = true) const {
        if (clear) renderer.Clear(Color::Rgb(0x283848));
        Mesh backdrop;
        backdrop.AddQuad({{0, 0}, {0, 0}, Color::White()}, {{float(width), 0}, {1, 0}, Color::White()},
                         {{float(width), float(height)}, {1, 1}, Color::White()},
                         {{0, float(height)}, {0, 1}, Color::White()});
        renderer.Draw(backdrop, textures[1]);
        for (const Sprite& s : sprites) {
            Mesh mesh;
            const float c = std::cos(s.Turned ? s.Angle : 0.f) * s.W / 2,
                        n = std::sin(s.Turned ? s.Angle : 0.f) * s.W / 2;
            const float cx = s.X + s.W / 2, cy = s.Y + s.W / 2;
            const Vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            Vertex v[4];
            for (int i = 0; i < 4; ++i)
                v[i] = {{cx + corners[i].x * c - corners[i].y * n, cy + corners[i].x * n + corners[i].y * c},
                        {corners[i].x > 0 ? 1.f : 0.f, corners[i].y > 0 ? 1.f : 0.f},
                        s.Tint};
            mesh.AddQuad(v[0], v[1], v[2], v[3]);
            renderer.Draw(mesh, s.Texture < 0 ? Renderer::Untextured : textures[size_t(s.Texture)]);
        }
    }

    std::vector<Sprite> sprites;

private:
    float Uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); }

    int width, height;
    std::mt19937 random;
    std::vector<int> textures;
};

std::vector<Pixel> PixelsOf(SoftwareRenderer& renderer) {
    const Bitmap image = renderer.ReadPixels();
    std::vector<Pixel> out(size_t(image.Width) * size_t(image.Height));
    std::memcpy(out.data(), image.Pixels.data(), out.size() * sizeof(Pixel));
    return out;
}

bool Covered(const std::vector<PixelRect>& areas, int x, int y) {
    for (const PixelRect& a : areas)
        if (x >= a.X && x < a.X + a.Width && y >= a.Y && y < a.Y + a.Height) return true;
    return false;
}

// The first changed pixel no area covers, or "".
std::string Uncovered(const std::vector<Pixel>& before, const std::vector<Pixel>& after,
                      const std::vector<PixelRect>& areas, int width) {
    for (size_t i = 0; i < after.size(); ++i)
        if ((i >= before.size() || before[i] != after[i]) && !Covered(areas, int(i) % width, int(i) / width))
            return "(" + std::to_string(int(i) % width) + ", " + std::to_string(int(i) / width) + ")";
    return "";
}

double Share(const std::vector<PixelRect>& areas, int width, int height) {
    double pixels = 0;
    for (const PixelRect& a : areas) pixels += double(a.Width) * a.Height;
    return pixels / (double(width) * height);
}

// Frame after frame, the areas taken cover every pixel that changed, and no more of the frame
// than the changes call for: a window that sends only them shows every frame exactly.
TEST(ChangedAreas, CoverEveryPixelThatChangedAndLittleElse) {
    constexpr int Width = 300, Height = 200;  // tiles cut at the right and bottom edges
    std::string error;
    auto renderer = SoftwareRenderer::Create(Width, Height, error);
    ASSERT_TRUE(renderer) << error;
    Scene scene(Width, Height, 7, 30);
    scene.MakeTextures(*renderer);

    struct Step {
        const char* name;
        void (*change)(Scene&, SoftwareRenderer&);
        double mostShare, leastShare;  // of the frame the areas may and must cover
    };
    const Step steps[] = {
        {"first frame", [](Scene&, SoftwareRenderer&) {}, 1, 1},
        {"the same frame again", [](Scene&, SoftwareRenderer&) {}, 0, 0},
        {"one sprite moved", [](Scene& s, SoftwareRenderer&) { s.sprites[4].X += 3.5f; }, 0.5, 0.001},
        {"every sprite moved", [](Scene& s, SoftwareRenderer&) { s.Move(1); }, 1, 0.2},
        {"a fifth moved", [](Scene& s, SoftwareRenderer&) { s.Move(5); }, 1, 0.01},
        {"a texture's texels changed",
         [](Scene&, SoftwareRenderer& r) {
             const std::vector<Pixel> solid(64, 0xFF00FF00u);
             r.UpdateTexture(0, reinterpret_cast<const uint8_t*>(solid.data()));
         },
         1, 0.01},
        {"the picture was lost", [](Scene&, SoftwareRenderer& r) { r.ForgetShownFrame(); }, 1, 1},
        {"a tint changed", [](Scene& s, SoftwareRenderer&) { s.sprites[9].Tint.a = 0.25f; }, 0.5, 0.0001},
    };
    std::vector<Pixel> before = PixelsOf(*renderer);
    renderer->TakeChangedAreas();
    for (const Step& step : steps) {
        step.change(scene, *renderer);
        scene.Draw(*renderer);
        renderer->Present();
        const std::vector<Pixel> after = PixelsOf(*renderer);
        const std::vector<PixelRect> areas = renderer->TakeChangedAreas();
        EXPECT_EQ(Uncovered(before, after, areas, Width), "") << step.name;
        const double share = Share(areas, Width, Height);
        EXPECT_LE(share, step.mostShare) << step.name;
        EXPECT_GE(share, step.leastShare) << step.name;
        before = after;
    }

    // Drawing with no clear goes straight onto the pixels: the whole frame is sent.
    scene.Move(3);
    scene.Draw(*renderer, false);
    std::vector<Pixel> after = PixelsOf(*renderer);
    std::vector<PixelRect> areas = renderer->TakeChangedAreas();
    EXPECT_EQ(Uncovered(before, after, areas, Width), "") << "drawn over without a clear";
    EXPECT_EQ(Share(areas, Width, Height), 1);

    // Frames nobody takes pile up to no more than the whole frame.
    for (int i = 0; i < 40; ++i) {
        scene.Move(2);
        scene.Draw(*renderer);
        renderer->Present();
    }
    areas = renderer->TakeChangedAreas();
    EXPECT_LE(Share(areas, Width, Height), 1.0);
    EXPECT_LE(areas.size(), size_t(Height / 32 + 1) * 8);
    before = PixelsOf(*renderer);

    ASSERT_TRUE(renderer->Resize(250, 120));
    scene.Draw(*renderer);
    after = PixelsOf(*renderer);
    areas = renderer->TakeChangedAreas();
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0], (PixelRect{0, 0, 250, 120})) << "a new size sends everything";
}

// The same frames drawn on 1 to 7 threads come out the same pixels, frame after frame, whether
// all of the frame changed or only parts of it.
TEST(SharedDrawing, EveryThreadCountDrawsTheSamePixels) {
    constexpr int Width = 640, Height = 480;
    const int counts[] = {1, 2, 3, 4, 7};
    std::vector<std::unique_ptr<SoftwareRenderer>> renderers;
    std::vector<Scene> scenes;
    for (const int count : counts) {
        std::string error;
        renderers.push_back(SoftwareRenderer::Create(Width, Height, error));
        ASSERT_TRUE(renderers.back()) << error;
        renderers.back()->SetDrawThreads(count);
        scenes.emplace_back(Width, Height, 11, 160);  // the same seed: the same scene
        scenes.back().MakeTextures(*renderers.back());
    }
    const int moves[] = {0, 1, 1, 4, 2, 1, 7, 1, 3, 1};  // 0: the first, whole frame
    for (size_t frame = 0; frame < std::size(moves); ++frame) {
        std::vector<Pixel> alone;
        for (size_t r = 0; r < renderers.size(); ++r) {
            if (moves[frame] > 0) scenes[r].Move(moves[frame]);
            scenes[r].Draw(*renderers[r]);
            const std::vector<Pixel> pixels = PixelsOf(*renderers[r]);
            if (r == 0) {
                alone = pixels;
                continue;
            }
            size_t first = 0;
            while (first < pixels.size() && pixels[first] == alone[first]) ++first;
            ASSERT_EQ(first, pixels.size())
                << "frame " << frame << " on " << counts[r] << " threads differs at (" << first % Width
                << ", " << first / Width << ")";
        }
    }
    EXPECT_EQ(renderers[0]->SharedFrames(), 0u);
    for (size_t r = 1; r < renderers.size(); ++r)
        EXPECT_GE(renderers[r]->SharedFrames(), std::size(moves) / 2) << counts[r] << " threads";
    EXPECT_EQ(renderers[0]->PixelsDrawn(), renderers.back()->PixelsDrawn()) << "every thread's pixels count";
}

// Threads that start and stop with nothing to draw, and a count changed between frames.
TEST(SharedDrawing, ThreadsComeAndGoBetweenFrames) {
    std::string error;
    auto renderer = SoftwareRenderer::Create(400, 300, error);
    ASSERT_TRUE(renderer) << error;
    Scene scene(400, 300, 3, 60);
    scene.MakeTextures(*renderer);
    std::vector<Pixel> expected;
    {
        auto alone = SoftwareRenderer::Create(400, 300, error);
        alone->SetDrawThreads(1);
        Scene same(400, 300, 3, 60);
        same.MakeTextures(*alone);
        same.Draw(*alone);
        expected = PixelsOf(*alone);
    }
    for (const int count : {3, 1, 5, 2}) {
        renderer->SetDrawThreads(count);
        renderer->ForgetShownFrame();
        scene.Draw(*renderer);
        EXPECT_EQ(PixelsOf(*renderer), expected) << count << " threads";
    }
}

}  // namespace
}  // namespace chainfall::platform
