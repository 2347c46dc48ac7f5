#pragma once

#include <cstdint>
#include <vector>

#include "platform/ecs/entity.h"
#include "platform/tween/tween.h"

namespace chainfall::platform {
class World;
}

namespace chainfall {

// The idle hint: the tiles of a possible chain take their pressed pose, pulse and glow until the
// player acts. The state belongs to the board (PossibleMoveSystem holds it); the two static entry
// points reach the running board's hint for the code that shows or removes it.
class SuggestionHint {
public:
    // Shows the hint on the listed cells of the running board.
    static void Display(const std::vector<int32_t>& indexList);
    // Takes the hint away; a hint still waiting for its timer never comes.
    static void Remove();

    // Does nothing while a chain is being dragged, board input is locked or the level has ended.
    // Cells off the board or without a colour tile are skipped; a tile without an animator only
    // glows.
    void Show(platform::World& world, const std::vector<int32_t>& indexList);
    void Hide(platform::World& world);
    bool IsShowing() const { return isSuggestShowing; }
    // Tiles currently hinted, by entity (a tile that went away is simply skipped later).
    const std::vector<platform::Entity>& HintedTiles() const { return hintedTiles; }

    static constexpr float PulseScale = 1.08f;  // the pressed pose is 1.18; the pulse breathes down to this
    static constexpr float PulseHalfPeriod = 0.5f;  // seconds from one end of the pulse to the other

private:
    void TakeDown(platform::World& world);
    void StartPulse(platform::World& world, platform::Entity tile);

    bool isSuggestShowing = false;
    std::vector<platform::Entity> hintedTiles;
    std::vector<platform::Tween> pulses;
};

}  // namespace chainfall
