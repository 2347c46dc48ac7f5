#pragma once

#include <map>
#include <string>
#include <vector>

#include "board/game_trace.h"

namespace chainfall {

// Counts what the game really did between two dumps: destroyed-events by kind, dialogs shown
// and sounds played, in order. Installed as the game's trace listener while it lives.
class SimRecorder final : public GameTraceListener {
public:
    SimRecorder();
    ~SimRecorder() override;
    SimRecorder(const SimRecorder&) = delete;
    SimRecorder& operator=(const SimRecorder&) = delete;

    void OnSound(std::string_view name) override { sounds.emplace_back(name); }
    void OnPopup(std::string_view path) override { popups.emplace_back(path); }
    void OnTileDestroyed(ColorTileType type) override { ++tiles[std::string(ToString(type))]; }
    void OnSlotDestroyed(SlotType type) override { ++slots[std::string(ToString(type))]; }
    void OnBlockerDestroyed(BlockerType type) override { ++blockers[std::string(ToString(type))]; }
    void OnCollectibleCollected(CollectibleType type) override {
        ++collectibles[std::string(ToString(type))];
    }

    void Clear();

    std::map<std::string, int> tiles, slots, blockers, collectibles;
    std::vector<std::string> popups, sounds;

private:
    GameTraceListener* previous;
};

}  // namespace chainfall
