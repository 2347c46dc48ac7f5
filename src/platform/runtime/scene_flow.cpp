#include "platform/runtime/scene_flow.h"

#include <utility>

#include "platform/runtime/guard.h"
#include "platform/runtime/runtime.h"
#include "platform/services/log.h"

namespace chainfall::platform {

bool SceneFlow::Request(const std::string& scene, std::function<void()> onLoaded) {
    if (!runtime.HasScene(scene)) {
        // Refused before the cover goes up, so a bad name cannot leave the screen covered.
        Log::Error("unknown scene: " + scene);
        return false;
    }
    queued = scene;
    queuedLoaded = std::move(onLoaded);
    if (stage == Stage::Idle && runtime.CurrentScene().Name().empty()) Launch();
    return true;
}

// Nothing is on screen yet, so there is nothing to hide: the first scene is built before the
// first frame is drawn, instead of after a fade over a black screen.
void SceneFlow::Launch() {
    target = std::exchange(queued, {});
    loaded = std::exchange(queuedLoaded, nullptr);
    OnCovered.Raise("scene covered");
    OnChanging.Raise("scene changing");
    Load();
}

void SceneFlow::OnFrameEnd() {
    if (stage == Stage::Idle && !queued.empty()) Start();
}

void SceneFlow::Start() {
    target = std::exchange(queued, {});
    loaded = std::exchange(queuedLoaded, nullptr);
    stage = Stage::Covering;
    Fade(true, [this] { OnCoverShown(); });
}

void SceneFlow::OnCoverShown() {
    stage = Stage::Waiting;
    OnCovered.Raise("scene covered");
    TweenManager& tweens = runtime.Tweens();
    timer = tweens.Delay(0, [this, &tweens] {
        OnChanging.Raise("scene changing");
        timer = tweens.Delay(ChangeWait, [this] { Load(); });
    });
}

void SceneFlow::Load() {
    stage = Stage::Loading;
    runtime.LoadScene(target, [this] { OnLoaded(); });
}

void SceneFlow::OnLoaded() {
    std::function<void()> done = std::exchange(loaded, nullptr);
    Guard("scene loaded", [&] {
        if (done) done();
    });
    stage = Stage::Idle;
    Fade(false, {});
}

void SceneFlow::Fade(bool covering, std::function<void()> done) {
    if (cover) return cover->FadeCover(covering, std::move(done));
    if (done) done();
}

}  // namespace chainfall::platform
