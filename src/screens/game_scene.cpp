#include "screens/game_scene.h"

#include <memory>

#include "board/game_configuration.h"
#include "platform/assets/asset_loader.h"
#include "platform/runtime/engine.h"
#include "platform/scene/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "pools/board_pools_setup.h"
#include "screens/game_screen.h"
#include "screens/gameplay_ui.h"
#include "screens/screen_layout.h"
#include "screens/ui_builder.h"
#include "widgets/goals_widget.h"
#include "widgets/score_widget.h"

namespace chainfall {
namespace {

using platform::GameObject;

// Behind the board: the background pictures, which never take a touch.
void AddBackgrounds(platform::Scene& scene, GameScreen& screen) {
    platform::RectTransform& back = UiBuilder::MakeCanvas(scene.CreateObject("BackgroundCanvas"), -100);
    screen.imgBg = &UiBuilder::AddFullScreenImage(back.Object(), "Bg", UiColors::ScreenBack());
    screen.imgTopBg = &UiBuilder::AddImage(back.Object(), "TopBg", {1080, 420}, {0, 750}, UiColors::Panel());
    screen.imgBg->RaycastTarget = false;
    screen.imgTopBg->RaycastTarget = false;
}

// The top bar: level, moves, goals and score, registered with GameplayUI for the board systems.
void AddTopBar(GameScreen& screen, const TileSpriteList& tileSprites) {
    GameObject& bar = screen.Object().CreateChild("TopBar");
    UiBuilder::AddRect(bar, {1080, 420}, {0, 750});
    auto& ui = bar.AddComponent<GameplayUI>();
    ui.txtLevel = &UiBuilder::AddText(bar, "txtLevel", "", 56, {400, 80}, {-330, 150});
    ui.MoveLeftText = &UiBuilder::AddText(bar, "MoveLeftText", "", 96, {300, 140}, {-330, 20});
    GameObject& goals = bar.CreateChild("GoalsWidget");
    UiBuilder::AddRect(goals, {600, 200}, {180, 60});
    ui.GoalsWidget = &GoalsWidget::Build(goals, &tileSprites);
    GameObject& score = bar.CreateChild("ScoreWidget");
    UiBuilder::AddRect(score, {900, 140}, {0, -130});
    ui.ScoreWidget = &ScoreWidget::Build(score);
    screen.goalsWidget = ui.GoalsWidget;
    screen.scoreWidget = ui.ScoreWidget;
}

GameConfiguration LoadGameConfiguration() {
    platform::AssetLoader* assets = platform::Engine::Current().assets;
    std::shared_ptr<GameConfiguration> config =
        assets ? assets->Load<GameConfiguration>("Config/GameConfiguration") : nullptr;
    return config ? *config : GameConfiguration{};
}

}  // namespace

void GameScene::Build(platform::Scene& scene) {
    auto& camera = scene.CreateObject("Main Camera").AddComponent<platform::Camera>();
    TilePools& tilePools = CreateTilePools(scene);
    ParticlePools& particlePools = CreateParticlePools(scene);
    TileSpriteList& tileSprites = CreateTileSpriteList(scene);

    platform::RectTransform& rect = UiBuilder::MakeCanvas(scene.CreateObject("Canvas"), 0);
    GameObject& screenObject = rect.Object();
    screenObject.SetActive(false);  // the screen wakes with everything in place
    auto& screen = screenObject.AddComponent<GameScreen>();
    screen.rectCanvas = &rect;
    screen.GameConfig = LoadGameConfiguration();
    screen.tilePools = &tilePools;
    screen.particlePools = &particlePools;
    screen.boardCamera = &camera;
    AddBackgrounds(scene, screen);
    AddTopBar(screen, tileSprites);
    screenObject.SetActive(true);
}

}  // namespace chainfall
