/*
 * Looks the configuration up through the engine's asset loader on each call, falling back to one
 * static default record.
 */
#include "progress/game_config_source.h"

#include <memory>

#include "board/game_configuration.h"
#include "platform/assets/asset_loader.h"
#include "platform/runtime/engine.h"

namespace chainfall {

const GameConfiguration& AuthoredGameConfiguration() {
    static const GameConfiguration none;
    platform::AssetLoader* assets = platform::Engine::Current().assets;
    std::shared_ptr<GameConfiguration> config =
        assets ? assets->Load<GameConfiguration>("Config/GameConfiguration") : nullptr;
    // The local shared_ptr ends here; the reference relies on the loader keeping the record.
    return config ? *config : none;
}

}  // namespace chainfall
