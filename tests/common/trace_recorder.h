/*
 * Appends each trace callback to the vector for its kind, in arrival order, so a test can act and
 * then count or inspect what was reported. Construction registers the object as the GameTrace
 * listener, and destruction sets the listener to null. Clear empties the six vectors between
 * phases of a test and leaves that registration alone.
 */
#pragma once

// Records what the game reported doing (sounds, dialogs, destroyed pieces) while it lives.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "board/board_enums.h"
#include "board/game_trace.h"

namespace chainfall::testing {

class TraceRecorder : public GameTraceListener {
public:
    TraceRecorder() { GameTrace::SetListener(this); }
    // Passes null instead of an earlier listener, so the lifetimes of two recorders should not
    // overlap.
    ~TraceRecorder() override { GameTrace::SetListener(nullptr); }
    // A copy would not register itself, yet its destructor would still unset the listener.
    TraceRecorder(const TraceRecorder&) = delete;
    TraceRecorder& operator=(const TraceRecorder&) = delete;

    // The view is copied into an owned string, so the record does not depend on the caller's
    // buffer.
    void OnSound(std::string_view name) override { sounds.emplace_back(name); }
    void OnPopup(std::string_view path) override { popups.emplace_back(path); }
    void OnTileDestroyed(ColorTileType type) override { tiles.push_back(type); }
    void OnSlotDestroyed(SlotType type) override { slots.push_back(type); }
    void OnBlockerDestroyed(BlockerType type) override { blockers.push_back(type); }
    void OnCollectibleCollected(CollectibleType type) override { collectibles.push_back(type); }

    void Clear() {
        sounds.clear();
        popups.clear();
        tiles.clear();
        slots.clear();
        blockers.clear();
        collectibles.clear();
    }
    int Count(const std::string& sound) const { return int(std::count(sounds.begin(), sounds.end(), sound)); }
    int Sounds(const std::string& sound) const { return Count(sound); }
    bool Played(std::string_view sound) const { return std::count(sounds.begin(), sounds.end(), sound) > 0; }
    int PopupCount(std::string_view path) const {
        return int(std::count(popups.begin(), popups.end(), path));
    }

    std::vector<std::string> sounds;
    std::vector<std::string> popups;
    std::vector<ColorTileType> tiles;
    std::vector<SlotType> slots;
    std::vector<BlockerType> blockers;
    std::vector<CollectibleType> collectibles;
};

}  // namespace chainfall::testing
