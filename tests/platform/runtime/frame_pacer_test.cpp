// The frame loop at rest, simulated with a fake clock: the host waits as the pacer plans by
// moving the clock on, so a long idle stretch runs in an instant and every frame is counted.
#include "platform/runtime/frame_pacer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/null_audio_device.h"
#include "platform/backends/headless/software_renderer.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/skeleton.h"
#include "platform/tween/tween_manager.h"

namespace chainfall::platform {
namespace {

constexpr double FrameWork = 0.0003;  // what a frame's own work takes on the fake clock

class FakeClockBackend final : public Backend {
public:
    bool PumpEvents(Input&) override { return true; }
    float FrameTime() override {
        const double wakeIn = Engine::Current().wakeIn;
        const FramePacer::Wait wait =
            pacer.Plan(clock - lastFrame, Engine::Current().targetFrameRate, Engine::Current().RestFor());
        clock += wait.Seconds;
        const double elapsed = clock - lastFrame;
        lastFrame = clock;
        clock += FrameWork;
        return float(pacer.FrameTime(elapsed, wait, wakeIn));
    }
    Vec2 ScreenSize() const override { return {1080, 1920}; }
    bool IsHeadless() const override { return false; }
    std::unique_ptr<AudioDevice> OpenAudio(Mixer& mixer) override {
        return std::make_unique<NullAudioDevice>(mixer);
    }
    std::unique_ptr<Renderer> CreateOffscreenRenderer(int width, int height, std::string& error) override {
        return SoftwareRenderer::Create(width, height, error);
    }

    FramePacer pacer;
    double clock = 0;
    double lastFrame = 0;
};

// A runtime whose "picture" is a few numbers the game moves; a frame changed the picture when
// one of them differs from the frame before, as the window's recorder would tell.
class PacedLoop {
public:
    PacedLoop() {
        auto owned = std::make_unique<FakeClockBackend>();
        backend = owned.get();
        runtime = std::make_unique<Runtime>(std::move(owned), RuntimeServices{});
        runtime->SetDrawHook([this] {
            ++frames;
            const bool changed = picture != shown;
            shown = picture;
            changedFrames += changed;
            backend->pacer.FrameDrawn(changed);
        });
    }
    // Runs until the fake clock passes `seconds`.
    void RunFor(double seconds) {
        const double end = backend->clock + seconds;
        while (backend->clock < end) runtime->Step();
    }
    TweenManager& Tweens() { return runtime->Tweens(); }
    double Clock() const { return backend->clock; }

    FakeClockBackend* backend = nullptr;
    std::unique_ptr<Runtime> runtime;
    float picture = 0, shown = 0;
    int frames = 0, changedFrames = 0;
};

TEST(FramePacer, FramesPerIdleSecondFollowWhatMoves) {
    struct Case {
        std::string name;
        std::function<void(PacedLoop&)> start;
        int minFrames, maxFrames;  // over 10 simulated seconds
    };
    const double seconds = 10;
    const int decorationFrames = int(seconds * Engine::DecorationRate);
    const int restFrames = int(seconds / FramePacer::LongestRest);
    const std::vector<Case> cases = {
        {"nothing moves: a frame per longest rest", [](PacedLoop&) {}, restFrames,
         restFrames + FramePacer::CalmFramesBeforeRest + 2},
        {"a pulse looping forever: a frame per decoration step",
         [](PacedLoop& loop) {
             loop.Tweens().Float(loop.picture, 1, 0.5f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
         },
         decorationFrames - 2, decorationFrames + FramePacer::CalmFramesBeforeRest + 2},
        {"a ten-second move: every frame at the full rate",
         [](PacedLoop& loop) { loop.Tweens().Float(loop.picture, 1, 10); }, 590, 605},
        {"a change nobody announced: the full rate, however calm the timers",
         [](PacedLoop& loop) {
             loop.runtime->Tweens().Delay(100, [] {});
             loop.runtime->SetDrawHook([&loop] {
                 ++loop.frames;
                 loop.backend->pacer.FrameDrawn(true);  // something of its own moves each frame
             });
         },
         590, 605},
    };
    for (const Case& c : cases) {
        PacedLoop loop;
        c.start(loop);
        loop.RunFor(seconds);
        EXPECT_GE(loop.frames, c.minFrames) << c.name;
        EXPECT_LE(loop.frames, c.maxFrames) << c.name;
        EXPECT_NEAR(loop.runtime->GetEngine().time, loop.Clock(), 0.05) << c.name << ": game time keeps up";
    }
}

// Decorations started at different moments (two pulses and a figure's looping animation) wake the
// loop together, once per step of the game clock, and each still moves at every step.
TEST(FramePacer, DecorationsStartedApartShareTheirSteps) {
    PacedLoop loop;
    float second = 0;
    Skeleton& figure = loop.runtime->CurrentScene().CreateObject("Figure").AddComponent<Skeleton>();
    figure.SetDuration("idle", 1.3f);
    loop.Tweens().Float(loop.picture, 1, 0.5f).SetLoops(-1, LoopType::Restart);
    loop.Tweens().Delay(0.021f,
                        [&] { loop.Tweens().Float(second, 1, 0.7f).SetLoops(-1, LoopType::Restart); });
    loop.Tweens().Delay(0.047f, [&] { figure.SetAnimation(0, "idle", true); });
    // What each decoration shows, and how many times that changed.
    struct Shown {
        std::function<double()> value;
        double last = -1;
        int steps = 0;
    };
    std::vector<Shown> shown = {
        {[&] { return loop.picture; }},
        {[&] { return second; }},
        {[&] { return Engine::DecorationTime(figure.GetTrack(0) ? figure.GetTrack(0)->Time : -1); }},
    };
    loop.runtime->SetDrawHook([&] {
        ++loop.frames;
        bool changed = false;
        for (Shown& s : shown) {
            const double now = s.value();
            if (now == s.last) continue;
            changed = true;
            s.last = now;
            ++s.steps;
        }
        loop.backend->pacer.FrameDrawn(changed);
    });
    const double seconds = 10;
    loop.RunFor(seconds);
    const int steps = int(seconds * Engine::DecorationRate);
    EXPECT_LE(loop.frames, steps + FramePacer::CalmFramesBeforeRest + 4) << "one wake per step";
    for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_GE(shown[i].steps, steps - 3) << "decoration " << i << " moves at every step";
}

// While the loop sleeps, a timer still fires at its moment (within a millisecond), alone or
// beside a decoration; a timer inside a sequence too.
TEST(FramePacer, TimersFireOnTimeWhileTheLoopSleeps) {
    for (const bool decorated : {false, true}) {
        PacedLoop loop;
        if (decorated) loop.Tweens().Float(loop.picture, 1, 0.5f).SetLoops(-1, LoopType::Yoyo);
        double firstAt = -1, secondAt = -1;
        loop.Tweens().Delay(3.3f, [&] { firstAt = loop.Clock(); });
        Sequence later = loop.Tweens().CreateSequence();
        later.AppendInterval(4.25f).AppendCallback([&] { secondAt = loop.Clock(); });
        loop.RunFor(6);
        EXPECT_NEAR(firstAt, 3.3, 0.001 + FrameWork) << (decorated ? "with" : "without") << " a decoration";
        EXPECT_NEAR(secondAt, 4.25, 0.001 + FrameWork) << (decorated ? "with" : "without") << " a decoration";
        EXPECT_LT(loop.frames, decorated ? 6 * Engine::DecorationRate + 20 : 40);
    }
}

}  // namespace
}  // namespace chainfall::platform
