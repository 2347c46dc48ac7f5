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

float BoardCameraSize(int width, int height, platform::Vec2 screenPixels) {
    float size = 5;
    size = float(std::min(std::max(width, height), 8)) * 0.5f * size;
    if (width > 0 && float(height) / float(width) > 1) size -= float(height) / float(width) - 1;
    // Whole screen heights per width: only screens at least twice as tall as wide widen the view.
    if (screenPixels.x >= 1) {
        const int k = int(screenPixels.y) / int(screenPixels.x);
        if (k >= 2) size += (float(k) - 1.7777778f) * 10;
    }
    return size;
}

bool LevelCreationSystem::IsHole(int idx) const {
    // A cell the record does not have is not part of the board either.
    return idx >= int(levelData.Tiles.size()) || levelData.Tiles[size_t(idx)].TileType == TileType::Hole;
}

// The centre column lands on x = 0 and the board sits lower by 0.26 per cell of its larger side.
void LevelCreationSystem::CenterTilesOnScreen() {
    BoardCells& cells = Cells();
    const float yShift = -0.26f * float(std::max(levelData.Width, levelData.Height));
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
    BoardCells& cells = Cells();
    if (platform::Camera* camera = Session().Scene.Camera)
        camera->OrthographicSize =
            BoardCameraSize(cells.Width, cells.Height, platform::Engine::Current().screenSize);
}

}  // namespace chainfall
