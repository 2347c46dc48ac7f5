#pragma once

#include "platform/scene/component.h"

namespace chainfall::platform {
class GameObject;
}

namespace chainfall {

// Jumps from a level to the one before or after it, for trying levels. It hides itself as soon as
// it is shown, so in the game as shipped it is never seen.
class CheatPanel final : public platform::Behaviour {
public:
    // The panel with its two buttons, under the in-level screen.
    static CheatPanel& Build(platform::GameObject& parent);

    void _OnClickPrev();
    void _OnClickNext();

protected:
    void OnEnable() override;

private:
    // Starts level `level` through the progress store and loads the level scene; a number with
    // no level does nothing.
    static void StartLevel(int level);
};

}  // namespace chainfall
