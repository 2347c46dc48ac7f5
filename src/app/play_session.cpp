#include "app/play_session.h"

#include <string>

#include "art/game_graphics.h"
#include "audio/sound_configs.h"
#include "board/file_utils.h"
#include "board/level_data.h"
#include "platform/assets/asset_loader.h"
#include "platform/prefs/memory_preferences.h"
#include "platform/prefs/sqlite_preferences.h"
#include "platform/runtime/backend.h"
#include "platform/runtime/runtime.h"
#include "platform/services/local_ads_service.h"
#include "platform/services/local_purchase_service.h"
#include "popups/game_manager.h"
#include "progress/join_game_helper.h"
#include "screens/game_setup.h"
#include "screens/promo_settings.h"
#include "tools/level_files.h"
#include "tools/local_services_card.h"

namespace chainfall {
namespace {

// Long enough to see the local ad's and the test store's cards, short enough not to bother.
constexpr float kAdSeconds = 3;
constexpr float kPurchaseSeconds = 1.5f;
constexpr const char* LevelScene = "Game";

}  // namespace

std::unique_ptr<platform::Runtime> MakeGameRuntime(const PlayOptions& options, const char* argv0,
                                                   std::unique_ptr<platform::Backend> backend,
                                                   Progress progress) {
    platform::RuntimeServices services;
    services.assets = std::make_unique<platform::AssetLoader>(platform::AssetLoader::DefaultRoot(argv0));
    if (progress == Progress::Saved)
        services.prefs = std::make_unique<platform::SqlitePreferences>(
            platform::SqlitePreferences::DefaultPath(options.dataDir));
    else
        services.prefs = std::make_unique<platform::MemoryPreferences>();
    services.seed = options.seed;
    auto runtime = std::make_unique<platform::Runtime>(std::move(backend), std::move(services));
    SoundConfigs::Instance();  // its clips are synthesized on a worker while the art is painted
    // Before the game: templates look their pictures up as they are built. The painted art is
    // kept beside the saved progress, for the next start.
    const std::filesystem::path cache =
        progress == Progress::Saved
            ? platform::SqlitePreferences::DefaultPath(options.dataDir).parent_path() / "cache"
            : std::filesystem::path();
    GameGraphics::Install(*runtime, 0, cache, options.menuArtLater ? LevelScene : "");
    // Before the game too: the purchase handler takes the store when it is made.
    LocalServicesCard::InstallOwning(runtime->PersistentScene().CreateObject("LocalServices"),
                                     std::make_unique<platform::LocalAdsService>(kAdSeconds),
                                     std::make_unique<platform::LocalPurchaseService>(kPurchaseSeconds));
    SetUpGame(*runtime);
    PromoSettings::Install(*runtime, options.promoUrl);
    return runtime;
}

bool StartLevel(platform::Runtime& runtime, int level, std::ostream& out) {
    // Through the loader: a record handed to it counts like one on disk.
    if (!FileUtils::FileExists("Levels/" + std::to_string(level))) {
        out << "chainfall play: " << LevelFiles(runtime.Assets().Root()).Missing(level) << "\n";
        return false;
    }
    // A record the loader refuses is named with its fault, not swapped for another level.
    std::string error;
    const std::string path = "Levels/" + std::to_string(level);
    if (auto record = runtime.Assets().Load<LevelData>(path, &error);
        !record || !FileUtils::PlayProblem(*record).empty()) {
        out << "chainfall play: " << (record ? path + ": " + FileUtils::PlayProblem(*record) : error) << "\n";
        return false;
    }
    JoinGameHelper::StartLevel(level);
    if (GameManager* manager = GameManager::Instance())
        manager->OnLoadScene(LevelScene);
    else
        runtime.LoadScene(LevelScene);
    return true;
}

void StartHome(platform::Runtime& runtime) {
    if (GameManager* manager = GameManager::Instance())
        manager->OnLoadScene("Home");
    else
        runtime.LoadScene("Home");
}

std::unique_ptr<platform::Runtime> StartLevelRun(const PlayOptions& options, const char* argv0,
                                                 std::unique_ptr<platform::Backend> backend,
                                                 Progress progress, std::ostream& out) {
    auto runtime = MakeGameRuntime(options, argv0, std::move(backend), progress);
    if (!options.scene.empty()) {
        GameManager::Instance()->OnLoadScene(options.scene);
        return runtime;
    }
    if (!StartLevel(*runtime, options.level, out)) return nullptr;
    return runtime;
}

}  // namespace chainfall
