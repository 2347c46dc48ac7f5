#pragma once

#include <any>
#include <functional>

#include "platform/tween/tween.h"
#include "popups/popup.h"

namespace chainfall::platform {
class GameObject;
}

namespace chainfall {

// The notice that the moves left are turned into boosters. It needs no answer and closes itself.
class EndGameAwardPopup final : public Popup {
public:
    static constexpr const char* Path = "Popups/EndGameAwardPopup";
    static constexpr float CloseDelay = 1.5f;  // seconds from being shown to closing

    void OnShow(std::any data, std::function<void()> callback) override;
    void OnHide() override;

    // The template of "Popups/EndGameAwardPopup".
    static void Build(platform::GameObject& root);

protected:
    void OnDestroy() override;

private:
    platform::Sequence closeSequence;
};

}  // namespace chainfall
