/*
 * Reads the touch on each update and turns press, drag and release into changes of the chain kept
 * in the session's ChainSelection, while the gesture's colour, last position and last direction
 * stay in the system. A press seeds the chain and greys the tiles it cannot reach; a drag samples
 * the finger's path and steps forward or back; a release restores the tint, spends the chain if it
 * is long enough and drops the selection. Spending it locks input and creates the entities that
 * carry the turn on. With a knife, part of them waits for OnResolvedPowerup.
 */
#include "systems/player_input_system.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>
#include <stdexcept>

#include "audio/sound_manager.h"
#include "board/gameplay_constants.h"
#include "board/grid.h"
#include "board/level_session.h"
#include "pieces/selection_line.h"
#include "pieces/tile.h"
#include "platform/ecs/world.h"
#include "platform/input/input.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/guard.h"
#include "platform/scene/animator.h"
#include "platform/scene/camera.h"
#include "platform/scene/collider2d.h"
#include "platform/scene/game_object.h"
#include "platform/scene/particle_burst.h"
#include "platform/scene/sprite_renderer.h"
#include "platform/services/log.h"
#include "pools/object_pool.h"
#include "pools/particle_pools.h"
#include "systems/booster_blast.h"
#include "systems/booster_creation_system.h"
#include "systems/knife_booster.h"
#include "systems/suggestion_hint.h"
#include "systems/tile_utils.h"
#include "systems/tutorial_system.h"

namespace chainfall {

using platform::Entity;
using platform::GameObject;
using platform::Vec3;

namespace {

constexpr platform::Color kDarkTint = platform::Color::Grey(0.5f);
// Select sounds are numbered by chain length, and a chain of 11 tiles or more keeps playing
// FruitSelect_11.
constexpr int kLoudestSelectSound = 11;
constexpr float kLinePieceLength = 1.5f;  // world length of a line piece's picture at scale 1

void PlaySound(const std::string& name) {
    if (auto* sounds = SoundManager::Instance()) sounds->Play(name);
}

void Trigger(GameObject& tile, const std::string& trigger) {
    if (auto* animator = tile.GetComponent<platform::Animator>()) animator->SetTrigger(trigger);
}

void Tint(GameObject* visual, platform::Color color) {
    if (!visual) return;
    if (auto* sprite = visual->GetComponent<platform::SpriteRenderer>()) sprite->color = color;
}

Vec3 PositionOf(const GameObject& go) {
    return go.GetTransform().Position();
}

}  // namespace

void PlayerInputSystem::OnCreate() {
    // Touches come from the input device, not from entities, so no component query may decide
    // whether OnUpdate runs; OnUpdate checks the session itself.
    AlwaysUpdate();
}

void PlayerInputSystem::Initialize() {
    // The drag flag is the only gesture state reset here; the chain's lists belong to the session.
    Enabled = true;
    isDraggingInput = false;
}

bool PlayerInputSystem::TakesTouches(const LevelSession& session) {
    return session.MovesLeft > 0 && !session.IsOver() && !session.Turn.InputLocked &&
           !session.Turn.DialogOpen;
}

void PlayerInputSystem::OnUpdate() {
    const LevelSession* session = LevelSession::Of(GetWorld());
    if (!session || !TakesTouches(*session)) return;
    if (session->Powerup.IsArmed()) return;  // the touch is the armed tool's
    const platform::Input& input = *platform::Engine::Current().input;
    if (input.OverUi()) return;
    // The drag step comes first, so a release still links the tile under the finger.
    if (isDraggingInput) platform::Guard("PlayerInputSystem.OnTouchDrag", [this] { OnTouchDrag(); });
    if (input.TouchDown())
        platform::Guard("PlayerInputSystem.OnTouchDown", [this] { OnTouchDown(); });
    else if (input.TouchUp())
        platform::Guard("PlayerInputSystem.OnTouchUp", [this] { OnTouchUp(); });
}

BoardCells* PlayerInputSystem::Board() {
    LevelSession* session = LevelSession::Of(GetWorld());
    return session ? &session->Board : nullptr;
}

ParticlePools* PlayerInputSystem::Particles() {
    LevelSession* session = LevelSession::Of(GetWorld());
    return session ? session->Scene.Particles : nullptr;
}

// Null when either the session or its pools are missing. Each caller tests for that and then skips
// the visual, so a chain can still be linked without effects.
ObjectPool* PlayerInputSystem::LinePool() {
    ParticlePools* pools = Particles();
    return pools ? pools->SelectionLinePool() : nullptr;
}

ObjectPool* PlayerInputSystem::SelectPool() {
    ParticlePools* pools = Particles();
    return pools ? pools->SelectionParticlePool() : nullptr;
}

ChainSelection& PlayerInputSystem::Chain() {
    return Session().Chain;
}

const std::vector<GameObject*>& PlayerInputSystem::SelectedTiles() const {
    // The result is a reference, so the fallback for a missing session must be a static that
    // outlives the call.
    static const std::vector<GameObject*> none;
    const LevelSession* session = LevelSession::Of(GetWorld());
    return session ? session->Chain.SelectedTiles : none;
}

// Chain() goes through here, so touching the chain without a session throws, whereas Board() and
// Particles() answer null and let their callers skip the work.
LevelSession& PlayerInputSystem::Session() {
    LevelSession* session = LevelSession::Of(GetWorld());
    if (!session) throw std::logic_error("no level session holds the board");
    return *session;
}

// Asks the physics scene afresh each time, which suits a single press; a drag picks many times per
// frame and uses the snapshot in PickDragTile.
GameObject* PlayerInputSystem::PickTile(platform::Vec2 screenPoint) {
    platform::Camera* camera = platform::Camera::Main();
    if (!camera) return nullptr;
    const platform::Vec2 point = camera->ScreenToWorld(screenPoint);
    return TileHit(
        platform::Physics2D::OverlapPoint(camera->Object().GetScene(), point, tileLayer, raycastResults));
}

GameObject* PlayerInputSystem::PickDragTile(platform::Vec2 screenPoint) {
    platform::Camera* camera = platform::Camera::Main();
    if (!camera) return nullptr;
    // The snapshot is taken lazily: DragAlong only marks it stale, at its start and after a step
    // that changed the chain, and the next pick pays for the new one.
    if (!dragCollidersFresh) {
        dragColliders.Take(camera->Object().GetScene(), tileLayer);
        dragCollidersFresh = true;
    }
    return TileHit(dragColliders.OverlapPoint(camera->ScreenToWorld(screenPoint), raycastResults));
}

// Only the first collider found is considered. If it carries no Tile or has no entity, the pick
// counts as a miss, even when there were more hits.
GameObject* PlayerInputSystem::TileHit(int hits) {
    if (hits == 0) return nullptr;
    GameObject& hit = raycastResults[0]->Object();
    if (!hit.GetComponent<Tile>() || EntityOf(hit).IsNull()) return nullptr;
    return &hit;
}

// ---- press, drag, release ----

void PlayerInputSystem::OnTouchDown() {
    GameObject* tile = PickTile(platform::Engine::Current().input->TouchPosition());
    if (!tile) return;
    if (LevelSession& session = Session(); session.IsTutorial) {
        session.IsTutorial = false;
        session.TutorialSequence.Kill();
        // The hand goes with the press that ends it, not a frame later.
        if (auto* tutorial = GetWorld().GetSystem<TutorialSystem>()) tutorial->Destroy();
    }
    // A chain that is still held makes a second press do nothing, so a gesture always starts from
    // an empty chain.
    if (!Chain().SelectedTiles.empty()) return;
    const Entity e = EntityOf(*tile);
    const TileData* data = Entities().TryGetComponentData<TileData>(e);
    if (!data) return;
    // Fixed for the whole gesture: DragOnto compares every later tile with this type, not with the
    // tile before it.
    selectedType = data->Type;
    Chain().SelectedTiles.push_back(tile);
    isDraggingInput = true;
    lastSegmentPos = PositionOf(*tile);
    SuggestionHint::Remove();  // first, so the pressed tile keeps its pose if it was hinted
    Trigger(*tile, Pressed);
    // The first tile gets a glow but no line piece, since a line needs two ends. With both pools
    // present, n tiles have n glows and n - 1 line pieces, and StepBack relies on that by taking
    // one off each list.
    CreateSelectSegment(lastSegmentPos, selectedType);
    CreatePathHighlight(e, selectedType);
    PlaySound("FruitSelect_1");
}

// The finger's whole way since the last frame counts, not only where it is now: a fast flick
// crosses several cells between two frames, and each of them is a step of the chain.
void PlayerInputSystem::OnTouchDrag() {
    const std::vector<platform::Vec2>& path = platform::Engine::Current().input->TouchPath();
    if (path.empty()) return;
    // Shared by all segments of this frame's path, so the point where one segment ends and the
    // next begins does not step onto the same tile twice.
    GameObject* last = nullptr;
    bool moved = false;
    // A finger at rest gives a single point. It goes in as a segment of zero length, which samples
    // that point twice, and the second sample is skipped as the same tile.
    if (path.size() == 1) DragAlong(path.front(), path.front(), last, moved);
    for (size_t i = 1; i < path.size(); ++i) DragAlong(path[i - 1], path[i], last, moved);
    // The preview depends on the chain's final length and last tile, so it is rebuilt once after
    // all the segments instead of at each step.
    if (moved) CreateBoosterDirection();
}

void PlayerInputSystem::DragAlong(platform::Vec2 from, platform::Vec2 to, GameObject*& last, bool& moved) {
    // Samples a sixth of a cell apart: no cell the segment crosses is skipped, and a long
    // segment does not pick tiles hundreds of times.
    constexpr int kMaxSamples = 1024;
    const float length = (to - from).Length();
    // With a length of 100 pixels and a spacing of 15, ceil(6.67) gives 7 intervals, so 8 points
    // about 14.3 pixels apart. The lower bound of 1 keeps the division below from dividing by zero
    // when both ends are equal.
    const int samples = std::clamp(int(std::ceil(length / SamplePixels())), 1, kMaxSamples);
    // Between two samples nothing runs but the step onto a tile: the colliders are looked at
    // again only after a step, and once per call, since tiles move from frame to frame.
    dragCollidersFresh = false;
    for (int i = 0; i <= samples; ++i) {
        GameObject* tile = PickDragTile(from + (to - from) * (float(i) / float(samples)));
        if (!tile || tile == last) continue;
        // Set before the tile is tried, so a refused tile is not tried again at each sample. A gap
        // between tiles does not clear it; only reaching a different tile does.
        last = tile;
        const size_t linked = Chain().SelectedTiles.size();
        if (!DragOnto(*tile)) continue;
        moved = true;
        // A tile of the chain that neither adds nor undoes a step changes nothing.
        if (Chain().SelectedTiles.size() != linked) dragCollidersFresh = false;
    }
}

// Measures a cell on screen as the distance between two projected world points, so the camera's
// position cancels out. A cell 90 pixels wide gives a spacing of 15; one of 18 would give 3 and is
// raised to 4.
float PlayerInputSystem::SamplePixels() {
    constexpr float kFinestPixels = 4;
    const platform::Camera* camera = platform::Camera::Main();
    const LevelSession* session = LevelSession::Of(GetWorld());
    if (!camera || !session) return kFinestPixels;
    const float cell = std::min(session->Board.spriteWidth, session->Board.spriteHeight);
    const float pixels = (camera->WorldToScreen({cell, 0, 0}) - camera->WorldToScreen({0, 0, 0})).Length();
    return std::max(kFinestPixels, pixels / 6);
}

// For a chain A, B, C: moving onto B undoes C, while A or C itself changes nothing yet still
// returns true, because both can pass the colour and neighbour tests. The size test before the
// undo matters: with one tile, size() - 2 would wrap around to a huge index.
bool PlayerInputSystem::DragOnto(GameObject& tile) {
    const TileData* data = Entities().TryGetComponentData<TileData>(EntityOf(tile));
    if (!data || data->Type != selectedType || !IsNeighbour(tile)) return false;
    const auto linked = std::find(Chain().SelectedTiles.begin(), Chain().SelectedTiles.end(), &tile);
    if (linked == Chain().SelectedTiles.end()) {
        StepForward(tile);
    } else if (Chain().SelectedTiles.size() > 1 &&
               &tile == Chain().SelectedTiles[Chain().SelectedTiles.size() - 2]) {
        StepBack();
    }
    // Any other tile of the chain changes nothing: a chain never passes a tile twice.
    return true;
}

// The undone step's direction stays: it is used until the next step forward.
void PlayerInputSystem::StepBack() {
    Trigger(*Chain().SelectedTiles.back(), Idle);
    Chain().SelectedTiles.pop_back();
    // Tested apart from the tiles, because no line piece was recorded if the pool was missing when
    // the step was made.
    if (!Chain().LineSegments.empty()) {
        if (LinePool()) LinePool()->ReturnObject(*Chain().LineSegments.back());
        Chain().LineSegments.pop_back();
    }
    if (!Chain().SelectSegments.empty()) {
        if (SelectPool()) SelectPool()->ReturnObject(*Chain().SelectSegments.back());
        Chain().SelectSegments.pop_back();
    }
    // The next line piece must start at the tile that is now last, not at the one just undone.
    lastSegmentPos = PositionOf(*Chain().SelectedTiles.back());
}

void PlayerInputSystem::StepForward(GameObject& tile) {
    // Refers to the game object, not to the vector's slot, so it stays valid when push_back
    // reallocates the list.
    GameObject& previous = *Chain().SelectedTiles.back();
    Chain().SelectedTiles.push_back(&tile);
    Trigger(tile, Pressed);
    const Vec3 position = PositionOf(tile);
    // Must come before lastSegmentPos moves on, or the piece would start and end on the same
    // point.
    CreateLineSegment(lastSegmentPos, position, selectedType);
    CreateSelectSegment(position, selectedType);
    lastSegmentPos = position;
    lastMoveDirection = StepDirection({GetX(previous), GetY(previous)}, {GetX(tile), GetY(tile)});
    // The new tile is already counted, so the second tile of a chain plays FruitSelect_2,
    // following the FruitSelect_1 of the press.
    const int loudness = std::min(int(Chain().SelectedTiles.size()), kLoudestSelectSound);
    PlaySound("FruitSelect_" + std::to_string(loudness));
}

void PlayerInputSystem::OnTouchUp() {
    isDraggingInput = false;
    // The tint goes back before DestroyChain hands the tiles on, since DarkTiles holds plain
    // pointers to their sprites.
    RemoveDarkFruits();
    if (int(Chain().SelectedTiles.size()) >= GameplayConstants::NumTilesNeededForMatch) DestroyChain();
    // Runs for short chains as well, and last, because DestroyChain still reads SelectedTiles.
    DropSelection();
}

// Boosters of the chain are not destroyed here: the first is armed, the others queue up, and
// each is destroyed when it fires. A knife goes on the last tile before the chain is destroyed,
// and its cut, not the release, counts the move.
void PlayerInputSystem::DestroyChain() {
    LevelSession& session = Session();
    // From here TakesTouches refuses the board. In this class only OnResolvedPowerup and
    // OnGameRestarted open it again.
    session.Turn.InputLocked = true;
    BoardCells& board = session.Board;
    auto& entities = Entities();
    const ReleasedChain& chain = ArmChain(board);
    if (GameObject* last = Chain().SelectedTiles.back())
        session.OnChainReleased.Raise("chain released", {chain.processed, last->GetTransform().Position()});
    bool knifeStarted = false;
    if (!chain.toDestroy.empty()) {
        knifeStarted = StartKnife(chain.processed, chain.spared);
        TileUtils::DestroyTiles(chain.toDestroy, board.TileEntities, board.TileGos, board.Slots, Particles(),
                                board.Width, board.Height, false);
    } else {
        // With no plain tile to destroy, this request takes the place of the DestroyTiles call. No
        // knife starts in that case, however long the chain is.
        entities.CreateEntity(ResolveBoostersData{});
    }
    entities.CreateEntity(
        ApplyGravityData{int32_t(Chain().SelectedTiles.size()), chain.matchIndex, lastMoveDirection});
    // The fall is already requested, but the gravity check and the match event are held back;
    // OnResolvedPowerup creates that pair when the held move is finished.
    if (knifeStarted) return;
    entities.CreateEntity(CheckGravityTag{});
    entities.CreateEntity(MatchHappenedEvent{});
}

// A chain of boosters only has no plain cell: its last booster's cell is sent, where the fall
// finds a booster already and so adds none.
const PlayerInputSystem::ReleasedChain& PlayerInputSystem::ArmChain(const BoardCells& board) {
    auto& entities = Entities();
    // The result lives in a reused member, so it has to be emptied first, and the returned
    // reference is good only until the next release.
    ReleasedChain& chain = released;
    chain.toDestroy.clear();
    chain.spared.clear();
    chain.processed = 0;
    chain.matchIndex = 0;
    Entity firstBooster;
    for (GameObject* tile : Chain().SelectedTiles) {
        const Entity e = EntityOf(*tile);
        const TilePosition* cell = entities.TryGetComponentData<TilePosition>(e);
        // A tile whose entity has no board position is left out of the count and of both lists.
        if (!cell) continue;
        const int idx = CellIndex(cell->X, cell->Y, board.Width);
        ++chain.processed;
        const BoosterData* booster = entities.TryGetComponentData<BoosterData>(e);
        if (!booster) {
            chain.toDestroy.push_back(idx);
            // The last plain cell wins. For plain 7, booster 8, plain 9, booster 10 the index ends
            // as 9; for boosters 3 and 4 alone it ends as 4.
            chain.matchIndex = idx;
            continue;
        }
        if (chain.toDestroy.empty()) chain.matchIndex = idx;
        // A booster on the last tile adds no spared cells; that is the tile a knife starts on.
        if (tile != Chain().SelectedTiles.back()) {
            const std::vector<int> cleared = GetIndexResolveBooster(e, booster->Type);
            chain.spared.insert(chain.spared.end(), cleared.begin(), cleared.end());
        }
        if (firstBooster.IsNull()) {
            Session().Turn.IsBoosterExploding = true;
            entities.AddComponentData(e, PendingBoosterData{});
            firstBooster = e;
        } else {
            Session().Turn.PendingBoosterTiles.push_back(e);
        }
    }
    return chain;
}

bool PlayerInputSystem::StartKnife(int chainLength, const std::vector<int>& spared) {
    // The length passed in counts boosters too, so a chain of mixed tiles reaches the knife
    // thresholds as quickly as a plain one.
    if (chainLength < GameplayConstants::NumTilesCreateKnife1) return false;
    Session().Turn.IsBoosterExploding = true;
    Tile* tile = Chain().SelectedTiles.back()->GetComponent<Tile>();
    if (!tile) return false;
    const KnifeSize size =
        chainLength >= GameplayConstants::NumTilesCreateKnife2 ? KnifeSize::Large : KnifeSize::Small;
    KnifeBooster::Start(size, *tile, spared, *this, Session(), Particles());
    return true;
}

void PlayerInputSystem::DropSelection() {
    for (GameObject* tile : Chain().SelectedTiles) Trigger(*tile, Idle);
    Chain().SelectedTiles.clear();
    // Finds the preview through LastBooster and not through the chain, so it works although
    // SelectedTiles is already empty.
    RemoveBoosterLines();
    ResetSelectionPools();
}

// Resets both pools as a whole instead of returning the objects one by one. The lists must be
// emptied with them, or they would keep pointers to pieces that may be handed out again.
void PlayerInputSystem::ResetSelectionPools() {
    if (LinePool()) LinePool()->Reset();
    if (SelectPool()) SelectPool()->Reset();
    Chain().LineSegments.clear();
    Chain().SelectSegments.clear();
}

// ---- booster preview ----

BoosterType PlayerInputSystem::GetBoosterType() {
    const auto* creation = GetWorld().GetSystem<BoosterCreationSystem>();
    // Normal means that no booster is earned, and CreateBoosterDirection then draws no preview.
    if (!creation) return BoosterType::Normal;
    return creation->GetBoosterType(int(Chain().SelectedTiles.size()), lastMoveDirection);
}

// A picture only: the booster itself is made where the chain's fall ends.
void PlayerInputSystem::CreateBoosterDirection() {
    // The old preview goes first, as the last tile may have changed; this keeps at most one on the
    // board. LastBooster is set only when AddBooster succeeds, so only a tile that took a preview
    // is asked to remove it.
    RemoveBoosterLines();
    if (Chain().SelectedTiles.empty()) return;
    const BoosterType type = GetBoosterType();
    Tile* tile = Chain().SelectedTiles.back()->GetComponent<Tile>();
    if (type != BoosterType::Normal && tile && tile->AddBooster(type)) Chain().LastBooster = tile;
}

void PlayerInputSystem::RemoveBoosterLines() {
    if (Chain().LastBooster) Chain().LastBooster->RemoveBooster();
    Chain().LastBooster = nullptr;
}

// Collects the cells of every blast line of the type into one list. The list is empty when the
// booster has no cell or there is no board.
std::vector<int> PlayerInputSystem::GetIndexResolveBooster(Entity booster, BoosterType type) {
    std::vector<int> cells;
    const TilePosition* cell = Entities().TryGetComponentData<TilePosition>(booster);
    BoardCells* board = Board();
    if (!cell || !board) return cells;
    const BoosterBlast::Board lines{board->TileEntities, Entities(), board->Width, board->Height};
    for (BlastLine line : BoosterBlast::LinesOf(type))
        BoosterBlast::AppendChainCells(line, *cell, lines, cells);
    return cells;
}

// ---- neighbours and cells ----

bool PlayerInputSystem::IsNeighbour(const GameObject& tile) {
    if (Chain().SelectedTiles.empty()) return false;
    return IsNeighbour(EntityOf(tile), EntityOf(*Chain().SelectedTiles.back()));
}

// A cell is its own neighbour, and nothing between two diagonal cells is looked at.
bool PlayerInputSystem::IsNeighbour(Entity a, Entity b) {
    const TilePosition* pa = Entities().TryGetComponentData<TilePosition>(a);
    const TilePosition* pb = Entities().TryGetComponentData<TilePosition>(b);
    // Both differences must be 0 or 1: (2,3) and (3,4) are neighbours, (2,3) and (4,3) are not. An
    // entity without a position is no one's neighbour.
    return pa && pb && std::abs(pa->X - pb->X) < 2 && std::abs(pa->Y - pb->Y) < 2;
}

int PlayerInputSystem::GetX(const GameObject& tile) {
    const TilePosition* cell = Entities().TryGetComponentData<TilePosition>(EntityOf(tile));
    // The fallback 0 looks the same as a real first column. StepForward does not meet it, since
    // IsNeighbour has already required a position on both tiles.
    return cell ? cell->X : 0;
}

int PlayerInputSystem::GetY(const GameObject& tile) {
    const TilePosition* cell = Entities().TryGetComponentData<TilePosition>(EntityOf(tile));
    return cell ? cell->Y : 0;
}

// The tests run in order, so equal cells count as Vertical. From (3,2) to (2,3) is DiagonalRight
// and from (2,2) to (3,3) is DiagonalLeft; whether Y rises or falls makes no difference.
MoveDirection PlayerInputSystem::StepDirection(TilePosition from, TilePosition to) {
    if (from.X == to.X) return MoveDirection::Vertical;
    if (from.Y == to.Y) return MoveDirection::Horizontal;
    return from.X >= to.X ? MoveDirection::DiagonalRight : MoveDirection::DiagonalLeft;
}

// ---- line, sparkle and highlight ----

// The piece stands on the start point with its up axis towards the end point.
void PlayerInputSystem::CreateLineSegment(Vec3 start, Vec3 end, ColorTileType color) {
    if (!LinePool()) return;
    GameObject& piece = LinePool()->GetObject();
    auto& transform = piece.GetTransform();
    transform.SetPosition(start);
    const float dx = end.x - start.x;
    const float dy = end.y - start.y;
    // The angle is measured from the up axis, in degrees: a step up gives 0, one to the right -90,
    // one to the left 90.
    transform.LocalRotation = std::atan2(-dx, dy) * 180.f / std::numbers::pi_v<float>;
    // The picture is 1.5 long at scale 1, so a distance of 3 needs a Y scale of 2. X is a fixed
    // thickness.
    transform.LocalScale = {2, std::sqrt(dx * dx + dy * dy) / kLinePieceLength, 1};
    if (auto* line = piece.GetComponent<SelectionLine>(); line && Particles())
        line->SetColor(Particles()->GetColorTile(color));
    Chain().LineSegments.push_back(&piece);
}

void PlayerInputSystem::CreateSelectSegment(Vec3 position, ColorTileType color) {
    if (!SelectPool()) return;
    GameObject& glow = SelectPool()->GetObject();
    glow.GetTransform().SetPosition(position);
    if (auto* burst = glow.GetComponentInChildren<platform::ParticleBurst>(); burst && Particles()) {
        platform::Color solid = Particles()->GetColorTile(color);
        // The glow is drawn fully opaque, whatever alpha the tile's colour carries.
        solid.a = 1;
        burst->StartColor = solid;
    }
    Chain().SelectSegments.push_back(&glow);
}

// Boosters, holes and everything held by a blocker are never greyed.
void PlayerInputSystem::CreatePathHighlight(Entity entity, ColorTileType color) {
    BoardCells* board = Board();
    if (!board) return;
    auto& entities = Entities();
    // The two arrays are walked side by side, so the shorter one sets the limit.
    const size_t cells = std::min(board->TileEntities.size(), board->TileGos.size());
    for (size_t i = 0; i < cells; ++i) {
        const Entity e = board->TileEntities[i];
        if (!entities.Exists(e) || entities.HasComponent<HoleSlotData>(e) ||
            entities.HasComponent<BlockerData>(e) || entities.HasComponent<BoosterData>(e) ||
            !board->TileGos[i])
            continue;
        if (auto* sprite = board->TileGos[i]->GetComponent<platform::SpriteRenderer>()) {
            sprite->color = kDarkTint;
            // Records each greyed sprite, also those TintReachable turns white again right after;
            // RemoveDarkFruits then just sets white on them once more.
            Chain().DarkTiles.push_back(sprite);
        }
    }
    TintReachable(entity, color, *board);
}

// Breadth-first through the 8 neighbours, over tiles of the pressed tile's colour.
void PlayerInputSystem::TintReachable(Entity entity, ColorTileType color, const BoardCells& board) {
    auto& entities = Entities();
    const TilePosition* cell = entities.TryGetComponentData<TilePosition>(entity);
    if (!cell) return;
    // The pressed tile is whitened here because the loop below only tints cells as it discovers
    // them as neighbours.
    Tint(entities.GetLinkedObject(entity), platform::Color::White());
    const int start = CellIndex(cell->X, cell->Y, board.Width);
    if (start < 0 || start >= int(board.TileEntities.size())) return;
    std::vector<bool>& visited = reachVisited;
    visited.assign(board.TileEntities.size(), false);
    std::vector<int>& queue = reachQueue;
    queue.assign(1, start);
    // Nothing is popped: head walks along the growing vector, and the loop ends when it has caught
    // up with the last cell added.
    for (size_t head = 0; head < queue.size(); ++head) {
        visited[size_t(queue[head])] = true;
        TileUtils::GetNeighbours(queue[head], board.TileEntities, board.Width, board.Height, true,
                                 neighbours);
        for (int n : neighbours) {
            const TileData* data = entities.TryGetComponentData<TileData>(board.TileEntities[size_t(n)]);
            if (!visited[size_t(n)] && data && data->Type == color) {
                queue.push_back(n);
                if (size_t(n) < board.TileGos.size())
                    Tint(board.TileGos[size_t(n)], platform::Color::White());
            }
            // Cells of another colour are marked as well, so none is examined twice. Marking at
            // discovery also keeps a cell out of the queue the second time, which bounds the queue
            // by the size of the board.
            visited[size_t(n)] = true;
        }
    }
}

void PlayerInputSystem::RemoveDarkFruits() {
    // Sets plain white rather than a remembered colour, and needs every recorded sprite to be
    // still alive.
    for (platform::SpriteRenderer* sprite : Chain().DarkTiles) sprite->color = platform::Color::White();
    Chain().DarkTiles.clear();
}

// Gives back only this chain's pieces and leaves the tiles selected, unlike ResetSelectionPools,
// which resets the pool itself.
void PlayerInputSystem::DestroySelectionLine() {
    if (LinePool())
        for (GameObject* piece : Chain().LineSegments) LinePool()->ReturnObject(*piece);
    Chain().LineSegments.clear();
}

void PlayerInputSystem::DestroySelectionEffect() {
    if (SelectPool())
        for (GameObject* glow : Chain().SelectSegments) SelectPool()->ReturnObject(*glow);
    Chain().SelectSegments.clear();
}

// ---- turn hand-offs ----

void PlayerInputSystem::OnResolvedPowerup() {
    platform::Guard("PlayerInputSystem.OnResolvedPowerup", [this] {
        auto& entities = Entities();
        // Chain length 0 and cell 0: this fall follows no released chain, so it has none to
        // report.
        entities.CreateEntity(ApplyGravityData{0, 0, MoveDirection::Vertical});
        entities.CreateEntity(CheckGravityTag{});
        entities.CreateEntity(MatchHappenedEvent{});
        Session().Turn.InputLocked = false;
        SuggestionHint::Remove();
    });
}

void PlayerInputSystem::OnGameRestarted() {
    platform::Guard("PlayerInputSystem.OnGameRestarted", [this] {
        Session().Turn.InputLocked = false;
        // Otherwise the next update would go on with a drag whose chain is gone.
        isDraggingInput = false;
        // Needed as its own call, because DropSelection does not touch the grey tint.
        RemoveDarkFruits();
        DropSelection();
        SuggestionHint::Remove();
    });
}

}  // namespace chainfall
