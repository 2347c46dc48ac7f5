// The frame recorder: a replayed frame is the frame drawn directly, and only a frame that would
// change the picture counts as changed.
#include "platform/render/frame_recorder.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "platform/backends/headless/software_renderer.h"

namespace chainfall::platform {
namespace {

constexpr int Size = 64;

std::unique_ptr<SoftwareRenderer> Screen() {
    std::string error;
    auto renderer = SoftwareRenderer::Create(Size, Size, error);
    // EXPECT is used because gtest's ASSERT macros return without a value and so do not compile in
    // a function that returns one.
    EXPECT_TRUE(renderer) << error;
    return renderer;
}

// The corners run clockwise from the top left, so SquareIndices splits the square into two
// triangles along the diagonal from corner 0 to corner 2.
std::array<Vertex, 4> Square(float left, float top, float side, Color tint) {
    return {Vertex{{left, top}, {0, 0}, tint}, Vertex{{left + side, top}, {1, 0}, tint},
            Vertex{{left + side, top + side}, {1, 1}, tint}, Vertex{{left, top + side}, {0, 1}, tint}};
}

constexpr std::array<int, 6> SquareIndices{0, 1, 2, 0, 2, 3};

// A frame with everything the recorder keeps: a clear, nested clips, see-through and textured
// triangles, an unindexed triangle, and drawing after the clips are gone.
void DrawScene(Renderer& renderer, int texture, float shift = 0) {
    renderer.Clear(Color::Rgb(0x203040));
    renderer.PushClip({4, 4, 40, 50});
    renderer.DrawTriangles(Square(0 + shift, 0, 30, Color{1, 0, 0, 1}), SquareIndices, Renderer::Untextured);
    // This rectangle reaches further right than the outer one, and so does the green square, so
    // the way the two clips nest matters to the result.
    renderer.PushClip({10, 10, 50, 20});
    // Half transparent, so the result depends on the red square having been drawn first.
    renderer.DrawTriangles(Square(8, 8, 40, Color{0, 1, 0, 0.5f}), SquareIndices, Renderer::Untextured);
    renderer.PopClip();
    renderer.DrawTriangles(Square(20, 20, 20, Color::White()), SquareIndices, texture);
    renderer.PopClip();
    const std::array<Vertex, 3> triangle{Vertex{{40, 40}, {}, Color{0, 0, 1, 1}},
                                         Vertex{{63, 40}, {}, Color{0, 0, 1, 1}},
                                         Vertex{{40, 63}, {}, Color{0, 0, 1, 1}}};
    // Without indices the vertices are taken in threes, as they come.
    renderer.DrawTriangles(triangle, {}, Renderer::Untextured);
}

// Yellow and black texels in a checkerboard. The returned number belongs to the renderer passed
// in, so each test makes the texture on the renderer or recorder it will draw with.
int Checker(Renderer& renderer) {
    std::array<uint8_t, 2 * 2 * 4> texels{255, 255, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0, 255};
    return renderer.CreateTexture(2, 2, texels.data());
}

TEST(FrameRecorderTest, AReplayedFrameIsTheFrameDrawnDirectly) {
    auto direct = Screen(), target = Screen();
    DrawScene(*direct, Checker(*direct));
    FrameRecorder recorder(*target);
    const int texture = Checker(recorder);
    for (int frame = 0; frame < 2; ++frame) {  // the second replays from the kept buffers
        recorder.BeginFrame();
        DrawScene(recorder, texture);
        recorder.Replay();
    }
    // Read after the second replay. The scene starts with a clear, so two replays must leave the
    // same pixels as one direct drawing; without it the half transparent square would blend in
    // twice.
    EXPECT_EQ(target->ReadPixels().Pixels, direct->ReadPixels().Pixels);
    EXPECT_FALSE(target->CurrentClip()) << "the replay leaves no clip behind";
}

TEST(FrameRecorderTest, OnlyAFrameThatWouldChangeThePictureIsChanged) {
    struct Case {
        const char* name;
        std::function<void(FrameRecorder&, int texture)> draw;
        bool changed;
    };
    // Four opaque black texels, the size of the Checker texture they replace. The case below
    // captures this array by reference, so it has to outlive the loop.
    const std::array<uint8_t, 16> black{0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255};
    const Case cases[] = {
        {"the same frame", [](FrameRecorder& r, int t) { DrawScene(r, t); }, false},
        {"a square moved by a pixel", [](FrameRecorder& r, int t) { DrawScene(r, t, 1); }, true},
        {"another clip",
         [](FrameRecorder& r, int t) {
             r.PushClip({0, 0, 10, 10});
             DrawScene(r, t);
             r.PopClip();
         },
         true},
        {"another texture", [](FrameRecorder& r, int) { DrawScene(r, Renderer::Untextured); }, true},
        {"a texture's pixels changed",
         [&black](FrameRecorder& r, int t) {
             // The draw calls stay the same as in the first frame, so the change can be noticed
             // only by tracking the texture's contents.
             r.UpdateTexture(t, black.data());
             DrawScene(r, t);
         },
         true},
        {"the picture on screen lost",
         [](FrameRecorder& r, int t) {
             // Here even the recorded commands are identical; Invalidate alone has to make the
             // frame count as changed.
             r.Invalidate();
             DrawScene(r, t);
         },
         true},
        {"nothing drawn", [](FrameRecorder&, int) {}, true},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh screen and recorder, so an updated texture or an invalidated
        // picture cannot affect the next case.
        auto target = Screen();
        FrameRecorder recorder(*target);
        const int texture = Checker(recorder);
        recorder.BeginFrame();
        EXPECT_TRUE(recorder.Changed()) << "a first frame is always drawn";
        DrawScene(recorder, texture);
        recorder.Replay();
        recorder.BeginFrame();
        c.draw(recorder, texture);
        // Asked after the whole second frame is recorded, as the comparison is with the complete
        // frame replayed before it.
        EXPECT_EQ(recorder.Changed(), c.changed) << c.name;
    }
}

TEST(FrameRecorderTest, RefusesAnIndexOutsideTheVertices) {
    auto target = Screen();
    FrameRecorder recorder(*target);
    recorder.BeginFrame();
    // Four vertices allow indices 0 to 3, so 4 is the first one out of range.
    const std::array<int, 3> indices{0, 1, 4};
    EXPECT_FALSE(recorder.DrawTriangles(Square(0, 0, 10, Color::White()), indices, Renderer::Untextured));
    recorder.Replay();
    recorder.BeginFrame();
    // Both frames are empty if the refused call left nothing behind. Had any part of it been kept,
    // the first frame would differ from this one.
    EXPECT_FALSE(recorder.Changed()) << "nothing was recorded";
}

}  // namespace
}  // namespace chainfall::platform
