#include "screens/game_scene.h"

#include <memory>

#include "art/sprite_names.h"
#include "board/game_configuration.h"
#include "platform/assets/asset_loader.h"
#include "platform/render/sprite.h"
#include "platform/runtime/engine.h"
#include "platform/scene/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/rect_transform.h"
#include "pools/board_pools_setup.h"
#include "popups/buy_powerups_popup.h"
#include "popups/popup_looks.h"
#include "screens/cheat_panel.h"
#include "screens/game_screen.h"
#include "screens/gameplay_ui.h"
#include "screens/screen_layout.h"
#include "systems/board_framing.h"
#include "widgets/goals_widget.h"
#include "widgets/powerup_bar_widget.h"
#include "widgets/score_floats.h"
#include "widgets/score_widget.h"
#include "widgets/ui_builder.h"

namespace chainfall {
namespace {

using platform::GameObject;

// A picture that takes no touch, shown untinted.
// Behind the board: the sky, which never takes a touch. Without art it keeps the plain screen
// colour.
void AddBackground(platform::Scene& scene, GameScreen& screen) {
    platform::RectTransform& back = UiBuilder::MakeCanvas(scene.CreateObject("BackgroundCanvas"), -100);
    screen.imgBg = &UiBuilder::AddFullScreenImage(back.Object(), "Bg", UiColors::ScreenBack());
    screen.imgBg->RaycastTarget = false;
    if (const platform::Sprite* sky = UiBuilder::FindSprite(sprite_names::GameBackground)) {
        screen.imgBg->sprite = sky;
        screen.imgBg->color = platform::Color::White();
    }
}

// The plate of the top bar lies over the board's top edge, so new tiles drop in from under it.
void AddTopPlate(GameObject& bar, GameScreen& screen) {
    screen.imgTopBg = &UiBuilder::AddImage(bar, "TopBg", {}, {}, UiColors::Panel());
    screen.imgTopBg->Object().GetComponent<platform::RectTransform>()->Stretch();
    screen.imgTopBg->RaycastTarget = false;
    if (const platform::Sprite* plate = UiBuilder::FindSprite(sprite_names::HudPlate)) {
        screen.imgTopBg->sprite = plate;
        screen.imgTopBg->color = platform::Color::White();
    }
}

// The level's number on a pill across the top.
void AddLevelLabel(GameObject& bar, GameplayUI& ui) {
    platform::Image& pill = UiBuilder::AddArt(bar, "LevelPill", sprite_names::LabelPill, {340, 80}, {0, 232});
    ui.txtLevel = &UiBuilder::AddText(pill.Object(), "txtLevel", "", 44, {300, 64}, {});
    ui.txtLevel->Outline = true;
}

// The pause button at the top right; it opens the pause popup over the locked board.
void AddPauseButton(GameObject& bar, GameScreen& screen) {
    PopupLooks::AddButton(bar, "OnSettingsButtonPressed", "II", sprite_names::RoundButton, {120, 120},
                          {445, 232}, [&screen] { screen.OnSettingsButtonPressed(); });
}

// The moves left, large, on a round badge.
void AddMovesBadge(GameObject& bar, GameplayUI& ui) {
    platform::Image& badge =
        UiBuilder::AddArt(bar, "MovesBadge", sprite_names::MovesBadge, {236, 236}, {-385, 52});
    platform::Text& caption = UiBuilder::AddText(badge.Object(), "Caption", "Moves", 30, {150, 40}, {0, 48});
    caption.color = platform::Color::Rgb(0xFFE9A8);
    ui.MoveLeftText = &UiBuilder::AddText(badge.Object(), "MoveLeftText", "", 92, {170, 100}, {0, -14});
    ui.MoveLeftText->Outline = true;
}

// The goals on a light panel, each flying icon arriving from the board through its camera.
void AddGoals(GameObject& bar, GameplayUI& ui, const TileSpriteList& tileSprites, platform::Camera& camera) {
    UiBuilder::AddArt(bar, "GoalsPanel", sprite_names::GoalsPanel, {730, 252}, {150, 52});
    GameObject& goals = bar.CreateChild("GoalsWidget");
    UiBuilder::AddRect(goals, {680, 200}, {150, 52});
    ui.GoalsWidget = &GoalsWidget::Build(goals, &tileSprites);
    ui.GoalsWidget->boardCamera = &camera;
}

// The score bar with its stars and the character, a size larger than it is built.
void AddScore(GameObject& bar, GameplayUI& ui) {
    GameObject& score = bar.CreateChild("ScoreWidget");
    UiBuilder::AddRect(score, {640, 150}, {20, -178});
    score.GetTransform().LocalScale = {1.35f, 1.35f, 1};
    ui.ScoreWidget = &ScoreWidget::Build(score);
}

// The top bar: level, moves, goals and score, handed to the in-level screen.
// It keeps to the top edge across the screen's width, whatever the screen's shape; the board is
// framed between it and the powerup bar (BoardBand). Its plate reaches a little above the edge.
void AddTopBar(GameScreen& screen, const TileSpriteList& tileSprites, platform::Camera& camera) {
    constexpr float aboveTop = 5;
    GameObject& bar = screen.Object().CreateChild("TopBar");
    platform::RectTransform& rect = UiBuilder::AddRect(bar, {0, BoardBand::TopBar + aboveTop},
                                                       {0, aboveTop - (BoardBand::TopBar + aboveTop) / 2});
    rect.AnchorMin = {0, 1};
    rect.AnchorMax = {1, 1};
    auto& ui = bar.AddComponent<GameplayUI>();
    AddTopPlate(bar, screen);
    AddLevelLabel(bar, ui);
    AddPauseButton(bar, screen);
    AddMovesBadge(bar, ui);
    AddGoals(bar, ui, tileSprites, camera);
    AddScore(bar, ui);
    screen.goalsWidget = ui.GoalsWidget;
    screen.scoreWidget = ui.ScoreWidget;
    screen.movesText = ui.MoveLeftText;
    screen.levelText = ui.txtLevel;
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
    AddBackground(scene, screen);
    AddTopBar(screen, tileSprites, camera);
    screen.scoreFloats = &ScoreFloats::Build(screenObject);
    screen.scoreFloats->boardCamera = &camera;
    PowerupBarWidget& bar = PowerupBarWidget::Build(screenObject, screenObject);
    bar.OpenShop = BuyPowerupsPopup::Open;
    screen.powerupBar = &bar;
    CheatPanel::Build(screenObject);
    screenObject.SetActive(true);
}

}  // namespace chainfall
