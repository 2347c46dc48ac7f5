#pragma once

#include <string_view>

#include "board/board_enums.h"

namespace chainfall {

// Observes what the game really did (sounds played, dialogs shown, destroyed-events written),
// for tools and tests. Nothing in the game depends on a listener being installed.
class GameTraceListener {
public:
    virtual ~GameTraceListener() = default;
    virtual void OnSound(std::string_view /*name*/) {}
    virtual void OnPopup(std::string_view /*path*/) {}
    virtual void OnTileDestroyed(ColorTileType /*type*/) {}
    virtual void OnSlotDestroyed(SlotType /*type*/) {}
    virtual void OnBlockerDestroyed(BlockerType /*type*/) {}
    virtual void OnCollectibleCollected(CollectibleType /*type*/) {}
};

class GameTrace {
public:
    static void SetListener(GameTraceListener* listener) { current = listener; }
    static GameTraceListener* Listener() { return current; }

    static void Sound(std::string_view name) {
        if (current) current->OnSound(name);
    }
    static void Popup(std::string_view path) {
        if (current) current->OnPopup(path);
    }
    static void TileDestroyed(ColorTileType t) {
        if (current) current->OnTileDestroyed(t);
    }
    static void SlotDestroyed(SlotType t) {
        if (current) current->OnSlotDestroyed(t);
    }
    static void BlockerDestroyed(BlockerType t) {
        if (current) current->OnBlockerDestroyed(t);
    }
    static void CollectibleCollected(CollectibleType t) {
        if (current) current->OnCollectibleCollected(t);
    }

private:
    static inline GameTraceListener* current = nullptr;
};

}  // namespace chainfall
