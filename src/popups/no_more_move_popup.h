#pragma once

#include <any>
#include <functional>

#include "platform/tween/tween.h"
#include "popups/popup.h"

namespace chainfall::platform {
class GameObject;
}

namespace chainfall {

// The notice that the board has no move left, shown while it is reshuffled. It needs no answer
// and closes itself after a moment.
class NoMoreMovePopup final : public Popup {
public:
    static constexpr const char* Path = "Popups/NoMoreMovePopup";
    static constexpr float CloseDelay = 1.5f;  // seconds from being shown to closing

    void OnShow(std::any data, std::function<void()> callback) override;
    void OnHide() override;
    // The notice goes before the shuffle is due: the board stays locked until the tiles have moved.
    void OnCompleteHide() override;

    // The template of "Popups/NoMoreMovePopup".
    static void Build(platform::GameObject& root);

protected:
    void OnDestroy() override;

private:
    platform::Sequence closeSequence;
};

}  // namespace chainfall
