/*
 * Feeds touch and back reports to Input and checks what each frame then reads. Reports may arrive
 * in any number between frames, and BeginFrame turns them into the state that the queries return.
 * A press and a release each need a frame of their own, so when several come in one gap the later
 * ones wait for the following frames. The tests cover that order, the mark for touches on the UI,
 * the back key and the path of motion samples.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/input/input.h"

namespace chainfall::platform {
namespace {

// One frame of sampled touch state, written compactly: "down", "held", "up" or "-", and where.
struct Frame {
    std::string state;
    Vec2 position;
    friend bool operator==(const Frame&, const Frame&) = default;
};

// Lets gtest print readable frames when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Frame& f) {
    return out << f.state << "@(" << f.position.x << "," << f.position.y << ")";
}

// Starts a new frame and reads it, so it is called once per frame. Down is tested before held
// because a press frame counts as held too, and would otherwise never read "down".
Frame Sample(Input& input) {
    input.BeginFrame();
    EXPECT_FALSE(input.TouchDown() && input.TouchUp());
    const char* state = input.TouchDown()   ? "down"
                        : input.TouchUp()   ? "up"
                        : input.TouchHeld() ? "held"
                                            : "-";
    EXPECT_TRUE(!input.TouchDown() || input.TouchHeld());
    EXPECT_TRUE(!input.TouchUp() || !input.TouchHeld());
    return {state, input.TouchPosition()};
}

TEST(Input, EveryPressAndReleaseGetsAFrameOfItsOwnInOrder) {
    const Vec2 a{10, 20}, b{30, 40}, c{50, 60};
    struct Case {
        const char* name;
        // May be shorter than frames: the frames past its end get no reports.
        std::vector<std::function<void(Input&)>> betweenFrames;  // reports before each frame
        std::vector<Frame> frames;
    };
    auto press = [](Vec2 p) { return [p](Input& in) { in.Press(p); }; };
    auto move = [](Vec2 p) { return [p](Input& in) { in.MoveTo(p); }; };
    auto release = [](Input& in) { in.Release(); };
    auto both = [](std::function<void(Input&)> f, std::function<void(Input&)> g) {
        return [f, g](Input& in) { f(in), g(in); };
    };
    auto nothing = [](Input&) {};
    // In the lift and new press case, the second gap brings a release and a press. Frame 2 shows
    // only "up" at a, the press waits for frame 3, and the move to c shows in frame 4. In the
    // slide case the move to b does not shift the "down" frame, which stays at a.
    const Case cases[] = {
        {"tap between two frames",
         {both(press(a), release), nothing, nothing},
         {{"down", a}, {"up", a}, {"-", a}}},
        {"held in between, moving",
         {press(a), nothing, move(b), release},
         {{"down", a}, {"held", a}, {"held", b}, {"up", b}}},
        {"a press, a slide and a release in one gap",
         {[&](Input& in) { in.Press(a), in.MoveTo(b), in.Release(); }, nothing},
         {{"down", a}, {"up", b}}},
        {"a lift and a new press in one gap",
         {press(a), both(release, press(b)), nothing, move(c)},
         {{"down", a}, {"up", a}, {"down", b}, {"held", c}}},
        {"a release with no press", {release, press(a)}, {{"-", {}}, {"down", a}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Input input;
        std::vector<Frame> frames;
        for (size_t i = 0; i < test.frames.size(); ++i) {
            if (i < test.betweenFrames.size()) test.betweenFrames[i](input);
            frames.push_back(Sample(input));
        }
        EXPECT_EQ(frames, test.frames);
    }
}

TEST(Input, TheUiMarkLastsUntilTheNextPress) {
    Input input;
    input.Press({1, 1});
    input.BeginFrame();
    // The mark is set after BeginFrame, once the press is visible. It must outlive the release
    // frame, which belongs to the same touch, and is cleared by the frame of the next press.
    input.SetOverUi(true);
    input.Release();
    input.BeginFrame();
    EXPECT_TRUE(input.TouchUp());
    EXPECT_TRUE(input.OverUi()) << "the release of a UI touch is not the board's either";
    input.Press({2, 2});
    input.BeginFrame();
    EXPECT_FALSE(input.OverUi());
}

TEST(Input, BackIsPressedForOneFrame) {
    Input input;
    input.PressBack();
    input.BeginFrame();
    EXPECT_TRUE(input.BackPressed());
    input.BeginFrame();
    EXPECT_FALSE(input.BackPressed());
}

}  // namespace
}  // namespace chainfall::platform

namespace chainfall::platform {
namespace {

TEST(Input, ThePathHoldsEveryMotionSampleSinceThePreviousFrame) {
    const Vec2 a{10, 20}, b{30, 40}, c{50, 60}, d{70, 80};
    Input input;
    input.Press(a);
    input.MoveTo(b);  // after the press: the next frame's
    input.BeginFrame();
    EXPECT_EQ(input.TouchPath(), (std::vector<Vec2>{a})) << "a press frame starts the way where it went down";
    // The held frame's path begins at a, where the last frame left the finger, then takes the
    // waiting b and the new c and d.
    input.MoveTo(c);
    input.MoveTo(d);
    input.BeginFrame();
    EXPECT_EQ(input.TouchPath(), (std::vector<Vec2>{a, b, c, d}));
    EXPECT_EQ(input.TouchPosition(), d);
    input.BeginFrame();
    EXPECT_EQ(input.TouchPath(), (std::vector<Vec2>{d})) << "a still finger has a way of one point";
    // The path runs from the last point d to a and ends at the release, so c is left out.
    input.MoveTo(a);
    input.Release();
    input.MoveTo(c);  // after the lift: not this touch's
    input.BeginFrame();
    EXPECT_TRUE(input.TouchUp());
    EXPECT_EQ(input.TouchPath(), (std::vector<Vec2>{d, a}));
}

}  // namespace
}  // namespace chainfall::platform
