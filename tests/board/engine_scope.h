#pragma once

#include <filesystem>
#include <memory>

#include "platform/assets/asset_loader.h"
#include "platform/runtime/engine.h"

namespace chainfall::testing {

// Makes an engine with only an asset loader current for the test's lifetime: enough for the
// level lookups, without a runtime.
class EngineScope {
public:
    explicit EngineScope(const std::filesystem::path& assetRoot)
        : assets(std::make_unique<platform::AssetLoader>(assetRoot)), previous(&platform::Engine::Current()) {
        engine.assets = assets.get();
        platform::Engine::SetCurrent(&engine);
    }
    ~EngineScope() { platform::Engine::SetCurrent(previous); }
    EngineScope(const EngineScope&) = delete;
    EngineScope& operator=(const EngineScope&) = delete;

    platform::AssetLoader& Assets() { return *assets; }

private:
    std::unique_ptr<platform::AssetLoader> assets;
    platform::Engine engine;
    platform::Engine* previous;
};

}  // namespace chainfall::testing
