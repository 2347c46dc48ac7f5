/*
 * Builds a JSON snapshot of the running game: the board cell by cell, the goals, the score and the
 * tallies kept by the recorder. SimState looks up the level session and the current game screen,
 * either of which may be absent, and puts in zeros or empty arrays for what they would have
 * supplied. Cell and Goal each describe one entry, with enum values written as names. The JSON
 * type keeps keys in the order they are first assigned, so the order of the statements is the
 * order of the output.
 */
#include "tools/sim_state.h"

#include <algorithm>
#include <string>

#include "board/board_data.h"
#include "board/level_session.h"
#include "pieces/slot.h"
#include "platform/runtime/runtime.h"
#include "popups/confirmation_popup.h"
#include "popups/game_manager.h"
#include "screens/game_screen.h"
#include "systems/player_input_system.h"
#include "tools/sim_game_state.h"
#include "tools/sim_recorder.h"

namespace chainfall {
namespace {

using Json = nlohmann::ordered_json;

// What only a level in play has; null in the other scenes.
constexpr const char* kLevelFields[] = {"level", "width", "height",      "movesLeft", "score",
                                        "stars", "state", "inputLocked", "goals",     "cells"};

// Works for an enum that has a ToString overload; the std::string makes the JSON hold its own copy
// of the text.
template <class E>
Json Name(E value) {
    return std::string(ToString(value));
}

// No overlay is written as null, not as the name of the None value.
Json Overlay(VinesCageType type) {
    if (type == VinesCageType::None) return nullptr;
    return Name(type);
}

// Cells are stored row by row: on a board 9 wide, index 21 is x = 3, y = 2.
Json Cell(platform::EntityManager& m, const BoardCells& board, int index) {
    Json cell;
    cell["x"] = index % board.Width;
    cell["y"] = index / board.Width;
    const platform::Entity e = board.TileEntities[index];
    // The board may hold an entity that no longer exists, so each component query below depends on
    // this flag; such a cell reads as "empty".
    const bool exists = m.Exists(e);
    // The first match wins, so the order matters: an entity with both TileData and BlockerData is
    // a "tile", and its blocker shows up only through "held".
    std::string content = "empty";
    if (exists && m.HasComponent<HoleSlotData>(e))
        content = m.HasComponent<TilePosition>(e) ? "holeImage" : "hole";
    else if (exists && m.HasComponent<TileData>(e))
        content = "tile";
    else if (exists && m.HasComponent<CollectibleData>(e))
        content = "collectible";
    else if (exists && m.HasComponent<BlockerData>(e))
        content = "blocker";
    cell["content"] = content;
    // Tied to `content` and not just to the component, so the tile fields stay null for a hole
    // that also carries TileData.
    const TileData* tile = content == "tile" ? m.TryGetComponentData<TileData>(e) : nullptr;
    const BoosterData* booster = tile ? m.TryGetComponentData<BoosterData>(e) : nullptr;
    // Read for whatever is in the cell, because both a held tile and a plain blocker need it.
    const BlockerData* blocker = exists ? m.TryGetComponentData<BlockerData>(e) : nullptr;
    cell["color"] = tile ? Name(tile->Type) : Json(nullptr);
    cell["booster"] = booster && booster->Type != BoosterType::Normal ? Name(booster->Type) : Json(nullptr);
    cell["overlay"] = tile ? Overlay(tile->VinesType) : Json(nullptr);
    cell["held"] = tile && blocker && blocker->Type == BlockerType::Block;
    // No null check is needed: `content` is "blocker" only when the entity has BlockerData.
    cell["blocker"] = content == "blocker" ? Name(blocker->Type) : Json(nullptr);
    const CollectibleData* collectible =
        content == "collectible" ? m.TryGetComponentData<CollectibleData>(e) : nullptr;
    cell["collectible"] = collectible ? Name(collectible->Type) : Json(nullptr);
    // A missing, destroyed or inactive floor object, or one without a Slot, is reported as
    // "Normal". The null test has to come first, before the object is asked anything.
    const platform::GameObject* floor = board.Slots[index];
    const Slot* slot =
        floor && !floor->IsDestroyed() && floor->ActiveInHierarchy() ? floor->GetComponent<Slot>() : nullptr;
    cell["slot"] = slot ? Name(slot->Type) : Json("Normal");
    return cell;
}

Json Goal(const LevelGoals::Entry& entry, int score) {
    Json goal;
    const LevelGoalData& data = entry.Goal.Data();
    goal["type"] = Name(data.Type);
    switch (data.Type) {
        case GoalType::CollectTiles:
            goal["target"] = Name(data.ColorTileType);
            break;
        case GoalType::CollectRandomTiles:
            // The color of a random goal is kept in the entry, not in the goal's data, and is null
            // while the entry has none.
            goal["target"] = entry.Color ? Name(*entry.Color) : Json(nullptr);
            break;
        case GoalType::CollectSlots:
            goal["target"] = Name(data.SlotType);
            break;
        case GoalType::CollectBlockers:
            goal["target"] = Name(data.BlockerType);
            break;
        case GoalType::CollectCollectibles:
            goal["target"] = Name(data.CollectibleType);
            break;
        case GoalType::CollectScores:
            goal["target"] = data.Amount;
            break;
    }
    // A score goal is worked out from the current score: with an amount of 5000 and a score of
    // 3200, 1800 remain, and from 5000 up it stays at 0. Other goals use the entry's own amount.
    goal["remaining"] =
        data.Type == GoalType::CollectScores ? std::max(0, data.Amount - score) : entry.Goal.Amount();
    return goal;
}

Json Counts(const std::map<std::string, int>& counts) {
    // Starting from an object makes an empty map come out as {} and not as null.
    Json out = Json::object();
    for (const auto& [name, count] : counts) out[name] = count;
    return out;
}

}  // namespace

// Without a session the answer is "playing"; SimState replaces that with null outside the "Game"
// scene.
const char* SimLevelState(platform::Runtime& runtime) {
    const LevelSession* session = LevelSession::Of(runtime.GetWorld());
    if (!session) return "playing";
    // The restart offer is the confirmation dialog asked when no possible move can be found.
    auto* manager = GameManager::Existing();
    // Tested before the outcome, so it takes precedence. Both conditions are needed: the flag
    // alone doesn't show that the dialog is still up, and the dialog alone may be asking something
    // else.
    if (manager && session->StuckOffered && manager->IsDialog<ConfirmationPopup>()) return "stuck";
    const GameScreen* screen = GameScreen::Current();
    switch (session->Outcome) {
        case LevelOutcome::Awarding:
            return "awarding";
        case LevelOutcome::Won:
            // A won level still counts as "awarding" while the screen runs its award, so "won"
            // means that has finished.
            return screen && screen->AwardRunning() ? "awarding" : "won";
        case LevelOutcome::Lost:
            return "lost";
        case LevelOutcome::Playing:
            break;
    }
    return "playing";
}

Json SimState(platform::Runtime& runtime, const SimRecorder& recorder,
              const std::vector<std::string>& opened) {
    platform::World& world = runtime.GetWorld();
    const LevelSession* session = LevelSession::Of(world);
    // Points into the session, so it is null exactly when the session is.
    const BoardCells* board = session ? &session->Board : nullptr;
    const int score = session ? session->Score : 0;

    Json state;
    const GameScreen* screen = GameScreen::Current();
    state["level"] = screen ? screen->LevelNumber() : 0;
    state["width"] = board ? board->Width : 0;
    state["height"] = board ? board->Height : 0;
    state["movesLeft"] = session ? std::max(0, session->MovesLeft) : 0;
    state["score"] = score;
    state["stars"] = session ? session->Stars() : 0;
    state["state"] = SimLevelState(runtime);
    // With no session there is nothing to touch, which counts as locked.
    state["inputLocked"] = !session || !PlayerInputSystem::TakesTouches(*session);
    Json goals = Json::array();
    if (session)
        for (const LevelGoals::Entry& entry : session->Goals.Entries()) goals.push_back(Goal(entry, score));
    state["goals"] = goals;
    Json cells = Json::array();
    if (board)
        for (int i = 0; i < board->Width * board->Height; ++i)
            cells.push_back(Cell(world.Entities(), *board, i));
    state["cells"] = cells;
    state["destroyed"] = {{"tiles", Counts(recorder.tiles)},
                          {"slots", Counts(recorder.slots)},
                          {"blockers", Counts(recorder.blockers)},
                          {"collectibles", Counts(recorder.collectibles)}};
    state["popups"] = recorder.popups;
    state["sounds"] = recorder.sounds;
    // Has to come after the level fields are filled, as it overwrites them; the keys keep their
    // places in the output. The tallies, popups and sounds aren't in the list and stay in each
    // scene.
    if (runtime.CurrentScene().Name() != "Game")
        for (const char* field : kLevelFields) state[field] = nullptr;
    AddGameState(state, runtime);
    state["opened"] = opened;
    return state;
}

}  // namespace chainfall
