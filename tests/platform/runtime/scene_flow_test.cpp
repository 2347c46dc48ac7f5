/*
 * Checks the order in which a requested scene change runs. Scene factories, the cover, the event
 * handlers and the load callbacks append to one shared log, so a single comparison shows both
 * which steps ran and in what order. The fixture loads scene A and clears the log before it
 * attaches the cover and the handlers, so its tests start from a settled scene. A test makes its
 * request, runs the runtime for a known time and then compares the log and the current scene.
 */
#include "platform/runtime/scene_flow.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/runtime.h"
#include "platform/tween/tween_manager.h"

namespace chainfall::platform {
namespace {

// A cover that takes a fixed time to fade, logging each step.
class FadingCover final : public SceneCover {
public:
    FadingCover(Runtime& runtime, std::vector<std::string>& log) : runtime(runtime), log(log) {}
    void FadeCover(bool covering, std::function<void()> done) override {
        log.push_back(covering ? "cover in" : "cover out");
        // The end of the fade is reported by a tween after half a second, so it arrives as the
        // runtime is stepped. An empty callback is skipped, since calling an empty std::function
        // throws.
        runtime.Tweens().Delay(0.5f, [done = std::move(done)] {
            if (done) done();
        });
    }

private:
    Runtime& runtime;
    std::vector<std::string>& log;
};

class SceneFlowTest : public ::testing::Test {
protected:
    SceneFlowTest() {
        for (const char* name : {"A", "B", "C"})
            runtime.RegisterScene(name,
                                  [this, name](Scene&) { log.push_back(std::string("build ") + name); });
        runtime.LoadScene("A");
        runtime.Step();
        log.clear();
        flow().SetCover(&cover);
        flow().OnCovered.Subscribe([this] { log.push_back("covered"); });
        flow().OnChanging.Subscribe([this] { log.push_back("changing"); });
    }
    SceneFlow& flow() { return runtime.Flow(); }

    Runtime runtime{std::make_unique<HeadlessBackend>(), {}};
    std::vector<std::string> log;
    FadingCover cover{runtime, log};
};

TEST_F(SceneFlowTest, AChangeRunsBehindTheCoverInItsOrder) {
    ASSERT_TRUE(flow().Request("B", [this] { log.push_back("loaded"); }));
    EXPECT_TRUE(log.empty()) << "a request waits for the end of the frame";
    // Half a second for the fade in, then the flow's own wait, and 0.2 s to spare.
    runtime.RunSeconds(0.5f + SceneFlow::ChangeWait + 0.2f);
    EXPECT_EQ(
        log, (std::vector<std::string>{"cover in", "covered", "changing", "build B", "loaded", "cover out"}));
    EXPECT_EQ(runtime.CurrentScene().Name(), "B");
    EXPECT_FALSE(flow().InProgress());
}

TEST_F(SceneFlowTest, AnUnknownSceneIsRefusedAndRaisesNoCover) {
    EXPECT_FALSE(flow().Request("Nowhere"));
    runtime.RunSeconds(1);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(runtime.CurrentScene().Name(), "A");
}

TEST_F(SceneFlowTest, ARequestDuringAChangeStartsWhenItHasFinishedAndTheLastWaitingWins) {
    flow().Request("B");
    // Two frames put the change to B under way, so both requests below arrive in the middle of it.
    // A replaces the waiting C, which is why the log has no "build C", while B is still carried
    // through.
    runtime.RunFrames(2);
    flow().Request("C");
    flow().Request("A", [this] { log.push_back("back at A"); });
    runtime.RunSeconds(3);
    EXPECT_EQ(log,
              (std::vector<std::string>{"cover in", "covered", "changing", "build B", "cover out", "cover in",
                                        "covered", "changing", "build A", "back at A", "cover out"}));
}

TEST_F(SceneFlowTest, WithoutACoverTheChangeStillWaitsAndLoads) {
    flow().SetCover(nullptr);
    flow().Request("B");
    // No fade in to sit out here, so the wait alone is enough, with 0.1 s to spare.
    runtime.RunSeconds(SceneFlow::ChangeWait + 0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"covered", "changing", "build B"}));
}

TEST(SceneFlowLaunch, TheFirstSceneOfARunIsBuiltForTheFirstFrameWithoutACover) {
    Runtime runtime{std::make_unique<HeadlessBackend>(), {}};
    std::vector<std::string> log;
    FadingCover cover{runtime, log};
    runtime.RegisterScene("Home", [&log](Scene&) { log.push_back("build Home"); });
    runtime.RegisterScene("B", [&log](Scene&) { log.push_back("build B"); });
    runtime.Flow().SetCover(&cover);
    runtime.Flow().OnCovered.Subscribe([&log] { log.push_back("covered"); });
    ASSERT_TRUE(runtime.Flow().Request("Home", [&log] { log.push_back("loaded"); }));
    // One step is enough because nothing is faded in first, though the cover is still told to fade
    // out.
    runtime.Step();
    EXPECT_EQ(runtime.CurrentScene().Name(), "Home");
    EXPECT_EQ(log, (std::vector<std::string>{"covered", "build Home", "loaded", "cover out"}));
    log.clear();
    // Lets the half-second fade out end before the next request.
    runtime.RunSeconds(1);
    runtime.Flow().Request("B");
    runtime.RunSeconds(0.5f + SceneFlow::ChangeWait + 0.2f);
    EXPECT_EQ(log, (std::vector<std::string>{"cover in", "covered", "build B", "cover out"}))
        << "later changes are covered";
}

}  // namespace
}  // namespace chainfall::platform
