#include "platform/runtime/runtime.h"

#include "platform/assets/asset_loader.h"
#include "platform/prefs/memory_preferences.h"
#include "platform/prefs/preferences.h"
#include "platform/runtime/guard.h"
#include "platform/services/clock.h"
#include "platform/services/http_client.h"
#include "platform/services/log.h"
#include "platform/services/random.h"

namespace chainfall::platform {
namespace {

constexpr uint32_t CosmeticStream = 0x85EBCA6Bu;  // the looks' seed: the run's, made distinct

}  // namespace

Runtime::Runtime(std::unique_ptr<Backend> backendIn, RuntimeServices servicesIn)
    : backend(std::move(backendIn)), services(std::move(servicesIn)) {
    if (!services.assets) services.assets = std::make_unique<AssetLoader>(AssetLoader::DefaultRoot(nullptr));
    if (!services.prefs) services.prefs = std::make_unique<MemoryPreferences>();
    if (!services.clock) services.clock = std::make_unique<SystemClock>();
    random = std::make_unique<Random>(services.seed);
    cosmeticRandom = std::make_unique<Random>(services.seed ^ CosmeticStream);
    current = std::make_unique<Scene>("");
    scenes = {&persistent, current.get()};
    auto freed = [this](GameObject& o) { OnFreed(o); };
    persistent.OnObjectFreed = freed;
    current->OnObjectFreed = freed;

    engine.runtime = this;
    engine.world = &world;
    engine.tweens = &tweens;
    engine.random = random.get();
    engine.cosmeticRandom = cosmeticRandom.get();
    engine.assets = services.assets.get();
    engine.prefs = services.prefs.get();
    engine.clock = services.clock.get();
    engine.prefabs = &prefabs;
    engine.input = &input;
    engine.screenSize = backend->ScreenSize();
    Engine::SetCurrent(&engine);
}

Runtime::~Runtime() {
    // No frame runs again: every tween dies at once, before the objects it animates, rather than
    // searched out object by object as each is freed. Objects then go before the world: their
    // links destroy entities. What their destruction starts dies with the rest.
    closing = true;
    tweens.KillAll();
    current->Clear();
    persistent.Clear();
    tweens.KillAll();
    if (&Engine::Current() == &engine) Engine::SetCurrent(nullptr);
}

void Runtime::OnFreed(GameObject& object) {
    if (!closing) tweens.KillTarget(&object);
    ui.Forget(object);
}

void Runtime::RegisterScene(const std::string& name, SceneFactory factory) {
    sceneFactories[name] = std::move(factory);
}

void Runtime::LoadScene(const std::string& name, std::function<void()> onLoaded) {
    if (!HasScene(name)) {
        Log::Error("unknown scene: " + name);
        return;
    }
    pendingScene = name;
    pendingLoaded = std::move(onLoaded);
}

void Runtime::ApplySceneChange() {
    if (pendingScene.empty()) return;
    const std::string name = std::move(pendingScene);
    pendingScene.clear();
    std::function<void()> loaded = std::move(pendingLoaded);
    pendingLoaded = nullptr;
    current->Clear();
    current = std::make_unique<Scene>(name);
    current->OnObjectFreed = [this](GameObject& o) { OnFreed(o); };
    scenes = {&persistent, current.get()};
    Guard("scene " + name, [&] {
        sceneFactories[name](*current);
        if (loaded) loaded();
    });
}

void Runtime::Step() {
    Engine::SetCurrent(&engine);
    ApplySceneChange();
    const float dt = backend->FrameTime();  // may wait for the moment the last frame asked for
    engine.ResetWakeIn();
    engine.deltaTime = dt;
    engine.time += dt;
    engine.screenSize = backend->ScreenSize();
    if (!backend->PumpEvents(input)) running = false;
    input.BeginFrame();
    if (engine.http) Guard("http answers", [&] { engine.http->Update(); });
    ui.Process(input, scenes, dt);
    persistent.UpdateBehaviours(dt);
    current->UpdateBehaviours(dt);
    tweens.Update(dt);
    // Only a watched window rests between changes; an unwatched run does not ask when to wake.
    if (engine.presentation) engine.WakeIn(tweens.NextChangeIn());
    world.Update(dt);
    if (drawHook && (!backend->IsHeadless() || drawRequested)) drawHook();
    drawRequested = false;
    persistent.Sweep();
    current->Sweep();
    flow.OnFrameEnd();
    ++frameCount;
}

void Runtime::RunFrames(int count) {
    for (int i = 0; i < count && running; ++i) Step();
}

void Runtime::RunSeconds(float seconds) {
    const float dt = backend->FrameTime();
    RunFrames(dt > 0 ? int(seconds / dt + 0.5f) : 0);
}

}  // namespace chainfall::platform
