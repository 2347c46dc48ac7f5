#pragma once

#include "board/board_enums.h"
#include "platform/ecs/entity.h"
#include "platform/scene/component.h"
#include "platform/scene/object_template.h"

namespace chainfall::platform {
class GameObject;
}

namespace chainfall {

// Behaviour of every colour tile visual: shows its booster marker and arrows, and keeps the
// overlay (vines, cage or jelly) that covers it. A tile taken again from its pool looks fresh.
class Tile final : public platform::Behaviour {
public:
    platform::GameObject* booster = nullptr;
    platform::GameObject* horizontalArrows = nullptr;
    platform::GameObject* verticalArrows = nullptr;
    platform::GameObject* diagonalLeftArrows = nullptr;
    platform::GameObject* diagonalRightArrows = nullptr;
    platform::GameObject* vines = nullptr;  // the overlay currently attached

    // Shows the marker of `type`; false for Normal or when a booster is already shown.
    bool AddBooster(BoosterType type);
    // Hides the booster marker; the arrows keep their state.
    void RemoveBooster();
    bool HasBooster() const;
    // Replaces any overlay with a copy of `overlayTemplate`, as a child of the tile.
    void OnVines(const platform::ObjectTemplate& overlayTemplate);
    void DestroyVines();

    // The tile's entity while it is active; null otherwise.
    platform::Entity GetEntity() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// The entity of a board visual (through its entity link); null when it has none or is inactive.
platform::Entity EntityOf(const platform::GameObject& visual);

}  // namespace chainfall
