#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/assets/asset_loader.h"
#include "platform/ecs/world.h"
#include "platform/input/input.h"
#include "platform/prefs/preferences.h"
#include "platform/runtime/backend.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/scene_flow.h"
#include "platform/scene/prefab.h"
#include "platform/scene/scene.h"
#include "platform/services/clock.h"
#include "platform/services/random.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/ui_event_system.h"

namespace chainfall::platform {

struct RuntimeServices {
    std::unique_ptr<AssetLoader> assets;
    std::unique_ptr<Preferences> prefs;
    std::unique_ptr<Clock> clock;
    uint32_t seed = 1;
};

// The frame loop and scene manager. One Step() is one frame:
//   1. a requested scene change applies; input is sampled; UI takes its touches; behaviours
//      update; tweens and timed sequences advance;
//   2. the simulation pass, then the end-of-simulation barrier;
//   3. the presentation pass;
//   4. drawing (headless: only when asked), then objects destroyed this frame are freed, and a
//      requested covered scene change starts.
class Runtime {
public:
    using SceneFactory = std::function<void(Scene&)>;

    Runtime(std::unique_ptr<Backend> backend, RuntimeServices services);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    Engine& GetEngine() { return engine; }
    World& GetWorld() { return world; }
    TweenManager& Tweens() { return tweens; }
    Input& GetInput() { return input; }
    PrefabRegistry& Prefabs() { return prefabs; }
    Random& Rng() { return *random; }
    Random& CosmeticRng() { return *cosmeticRandom; }
    AssetLoader& Assets() { return *services.assets; }
    Preferences& Prefs() { return *services.prefs; }
    Clock& GetClock() { return *services.clock; }
    Backend& GetBackend() { return *backend; }
    UiEventSystem& Ui() { return ui; }
    void SetSprites(const SpriteProvider* sprites) { engine.sprites = sprites; }

    void RegisterScene(const std::string& name, SceneFactory factory);
    bool HasScene(const std::string& name) const { return sceneFactories.count(name) > 0; }
    // Applied at the start of the next frame; onLoaded runs once the new scene is built.
    void LoadScene(const std::string& name, std::function<void()> onLoaded = {});
    bool IsLoadingScene() const { return !pendingScene.empty(); }
    // Covered scene changes, started at the end of a frame.
    SceneFlow& Flow() { return flow; }
    Scene& CurrentScene() { return *current; }
    Scene& PersistentScene() { return persistent; }
    const std::vector<Scene*>& Scenes() { return scenes; }

    void Step();
    void RunFrames(int count);
    void RunSeconds(float seconds);
    bool Running() const { return running; }
    void Quit() { running = false; }
    long FrameCount() const { return frameCount; }

    // Drawing belongs to the host (the renderer lives outside the runtime).
    void SetDrawHook(std::function<void()> hook) { drawHook = std::move(hook); }
    void RequestDraw() { drawRequested = true; }

private:
    void ApplySceneChange();
    void OnFreed(GameObject& object);

    std::unique_ptr<Backend> backend;
    RuntimeServices services;
    std::unique_ptr<Random> random;
    std::unique_ptr<Random> cosmeticRandom;
    Engine engine;
    World world;
    TweenManager tweens;
    Input input;
    PrefabRegistry prefabs;
    UiEventSystem ui;
    SceneFlow flow{*this};
    Scene persistent{"DontDestroyOnLoad"};
    std::unique_ptr<Scene> current;
    std::vector<Scene*> scenes;
    std::unordered_map<std::string, SceneFactory> sceneFactories;
    std::string pendingScene;
    std::function<void()> pendingLoaded;
    std::function<void()> drawHook;
    bool drawRequested = false;
    bool running = true;
    bool closing = false;  // the destructor runs
    long frameCount = 0;
};

}  // namespace chainfall::platform
