#pragma once

#include <functional>
#include <string>

#include "platform/scene/game_event.h"
#include "platform/tween/tween.h"

namespace chainfall::platform {

class Runtime;

// What hides a scene change: fades in before the old scene goes and out once the new one stands.
class SceneCover {
public:
    virtual ~SceneCover() = default;
    virtual void FadeCover(bool covering, std::function<void()> done) = 0;
};

// Scene changes, one at a time. A request waits for the end of the frame; then the cover fades in,
// OnCovered is raised (the old scene's dialogs go), a frame later OnChanging, then after
// ChangeWait the scene loads, the request's callback runs and the cover fades out. A request made
// while a change runs starts when it has finished; of several waiting, the last wins. The first
// scene of a run loads at once, uncovered, in time for the first frame.
class SceneFlow {
public:
    explicit SceneFlow(Runtime& runtime) : runtime(runtime) {}

    static constexpr float ChangeWait = 0.2f;

    GameEvent OnCovered;
    GameEvent OnChanging;

    // Null: changes happen at once, uncovered.
    void SetCover(SceneCover* sceneCover) { cover = sceneCover; }
    SceneCover* Cover() const { return cover; }
    // False (and logged) for a scene the runtime does not know; nothing starts then.
    bool Request(const std::string& scene, std::function<void()> loaded = {});
    // The runtime calls this last in every frame.
    void OnFrameEnd();
    bool InProgress() const { return stage != Stage::Idle || !queued.empty(); }

private:
    enum class Stage { Idle, Covering, Waiting, Loading };

    void Start();
    void Launch();
    void OnCoverShown();
    void Load();
    void OnLoaded();
    void Fade(bool covering, std::function<void()> done);

    Runtime& runtime;
    SceneCover* cover = nullptr;
    Stage stage = Stage::Idle;
    std::string queued, target;
    std::function<void()> queuedLoaded, loaded;
    Sequence timer;
};

}  // namespace chainfall::platform
