// The framing steps of level creation: centring the cells, the background checkerboard, the
// outline, the down arrows and the camera zoom. They run once per creation, never during play.

#include "systems/board_framing.h"

#include <algorithm>

#include "pieces/tile.h"
#include "platform/runtime/engine.h"
#include "platform/scene/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/world_clip.h"
#include "platform/ui/canvas.h"
#include "pools/particle_pools.h"
#include "pools/tile_pools.h"
#include "systems/board_outline.h"
#include "systems/level_creation_system.h"

namespace chainfall {

platform::Camera& CreateBoardCamera(platform::Scene& scene) {
    platform::GameObject& object = scene.CreateObject("BoardCamera");
    object.GetTransform().LocalPosition = {0, 0, -10};
    return object.AddComponent<platform::Camera>();
}

BoardFrame FrameBoard(int width, int height, platform::Vec2 cell, platform::Vec2 screenPixels) {
    BoardFrame frame;
    if (width < 1 || height < 1 || cell.x <= 0 || cell.y <= 0) return frame;
    const platform::Vec2 reference = platform::Canvas::ReferenceSize;
    const platform::Vec2 screen = screenPixels.x >= 1 && screenPixels.y >= 1 ? screenPixels : reference;
    const float scale = platform::Canvas::ScaleFactorFor(screen, reference);
    const platform::Vec2 canvas{screen.x / scale, screen.y / scale};
    const float freeWidth = canvas.x - 2 * BoardBand::Side;
    const float freeHeight = canvas.y - BoardBand::TopBar - BoardBand::PowerupBar - 2 * BoardBand::Gap;
    // Canvas units per world unit: the tighter of the two sides, and no cell over the cap.
    const float units = std::min({freeWidth / (float(width) * cell.x), freeHeight / (float(height) * cell.y),
                                  BoardBand::MaxCell / std::max(cell.x, cell.y)});
    const float pixelsPerUnit = units * scale;
    const float centre = BoardBand::PowerupBar + BoardBand::Gap + freeHeight / 2;  // up from the bottom
    frame.CameraSize = screen.y / (2 * pixelsPerUnit);
    frame.CentreY = (centre * scale - screen.y / 2) / pixelsPerUnit;
    frame.CellUnits = units * std::max(cell.x, cell.y);
    return frame;
}

BoardFrame LevelCreationSystem::Frame() const {
    return FrameBoard(levelData.Width, levelData.Height,
                      {spriteWidth + HorizontalSpacing, spriteHeight + VerticalSpacing},
                      platform::Engine::Current().screenSize);
}

bool LevelCreationSystem::IsHole(int idx) const {
    // A cell the record does not have is not part of the board either.
    return idx >= int(levelData.Tiles.size()) || levelData.Tiles[size_t(idx)].TileType == TileType::Hole;
}

// The centre column lands on x = 0 and the centre row in the middle of the band between the bars.
void LevelCreationSystem::CenterTilesOnScreen() {
    BoardCells& cells = Cells();
    const float yShift = Frame().CentreY;
    for (platform::Vec3& p : cells.TilePositions)
        p = {p.x - totalWidth / 2, p.y + yShift + totalHeight / 2, p.z};
    for (size_t i = 0; i < cells.TileGos.size(); ++i) {
        platform::GameObject* go = cells.TileGos[i];
        if (!go) continue;
        go->GetTransform().SetPosition(cells.TilePositions[i]);
        const platform::Entity e = EntityOf(*go);
        if (Entities().Exists(e)) Entities().SetComponentData(e, WorldPosition::From(cells.TilePositions[i]));
    }
}

namespace {

void SetClip(platform::GameObject& root, platform::Vec2 min, platform::Vec2 max) {
    auto* clip = root.GetComponent<platform::WorldClip>();
    if (!clip) clip = &root.AddComponent<platform::WorldClip>();
    clip->Min = min;
    clip->Max = max;
}

}  // namespace

// The pools hold every tile, floor, blocker and effect of the board; their clip is the box of
// the board's cells, out to the middle of the outline band.
void LevelCreationSystem::ClipPiecesToBoard() {
    BoardCells& cells = Cells();
    constexpr float band = 0.05f;
    platform::Vec2 min{1e9f, 1e9f}, max{-1e9f, -1e9f};
    for (int i = 0; i < int(cells.TilePositions.size()); ++i) {
        if (IsHole(i)) continue;
        const platform::Vec3 p = cells.TilePositions[size_t(i)];
        min = {std::min(min.x, p.x - spriteHalfWidth - band), std::min(min.y, p.y - spriteHalfHeight - band)};
        max = {std::max(max.x, p.x + spriteHalfWidth + band), std::max(max.y, p.y + spriteHalfHeight + band)};
    }
    if (min.x > max.x) return;
    SetClip(Pools().Object(), min, max);
    if (ParticlePools* particles = Session().Scene.Particles) SetClip(particles->Object(), min, max);
}

void LevelCreationSystem::CreateBackground() {
    BoardCells& cells = Cells();
    for (int y = 0; y < cells.Height; ++y) {
        for (int x = 0; x < cells.Width; ++x) {
            const int idx = x + y * cells.Width;
            if (IsHole(idx)) continue;
            platform::GameObject& square =
                (x + y) % 2 == 0 ? Pools().GetDarkBackgroundTile() : Pools().GetLightBackgroundTile();
            square.GetTransform().SetPosition(cells.TilePositions[size_t(idx)]);
        }
    }
}

void LevelCreationSystem::CreateMainBorderTerrain() {
    BoardCells& cells = Cells();
    platform::BorderOutline* outline = Pools().BorderTerrain();
    if (!outline) return;
    std::vector<bool> holes(size_t(cells.Width * cells.Height));
    for (int i = 0; i < cells.Width * cells.Height; ++i) holes[size_t(i)] = IsHole(i);
    BoardOutline(*outline, cells.Width, cells.Height, std::move(holes), cells.TilePositions, spriteHalfWidth,
                 spriteHalfHeight)
        .Trace();
}

// Guides under each column's lowest cell when collectibles must be brought down.
void LevelCreationSystem::CreateArrowDown() {
    BoardCells& cells = Cells();
    const bool collectibleGoal =
        std::any_of(levelData.Goals.begin(), levelData.Goals.end(),
                    [](const LevelGoalData& g) { return g.Type == GoalType::CollectCollectibles; });
    if (!collectibleGoal) return;
    platform::Scene& scene = Pools().Object().GetScene();
    for (int x = 0; x < cells.Width; ++x) {
        for (int y = cells.Height - 1; y >= 0; --y) {
            const int idx = x + y * cells.Width;
            if (IsHole(idx)) continue;
            const platform::Vec3 cell = cells.TilePositions[size_t(idx)];
            platform::GameObject& arrow = Pools().ArrowDown().Instantiate(scene);
            arrow.GetTransform().SetPosition({cell.x, cell.y - spriteHeight * kArrowDownOffset, 0});
            arrow.GetTransform().LocalRotation = 0;
            break;
        }
    }
}

void LevelCreationSystem::ZoomMainCamera() {
    if (platform::Camera* camera = Session().Scene.Camera) camera->OrthographicSize = Frame().CameraSize;
}

}  // namespace chainfall
