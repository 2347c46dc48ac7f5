#include "screens/game_setup.h"

#include "audio/sound_manager.h"
#include "platform/runtime/runtime.h"
#include "popups/game_manager.h"
#include "popups/popup_registry.h"
#include "progress/purchase_manager.h"
#include "screens/loading_manager.h"
#include "screens/scenes.h"
#include "systems/schedule.h"

namespace chainfall {

void SetUpGame(platform::Runtime& runtime) {
    AddBoardSystems(runtime.GetWorld());
    PopupRegistry::RegisterAll(runtime.Prefabs());
    RegisterScenes(runtime);
    runtime.PersistentScene().CreateObject("GameManager").AddComponent<GameManager>();
    runtime.PersistentScene().CreateObject("LoadingManager").AddComponent<LoadingManager>();
    runtime.PersistentScene().CreateObject("SoundManager").AddComponent<SoundManager>();
    // One purchase handler for the run, on the store the host handed the engine (none: no store).
    auto& purchases =
        runtime.PersistentScene().CreateObject("PurchaseManager").AddComponent<PurchaseManager>();
    purchases.Controller = runtime.GetEngine().purchases;
}

}  // namespace chainfall
