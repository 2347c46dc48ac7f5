#pragma once

#include <string_view>

#include "platform/scene/component.h"

namespace chainfall::platform {
class Button;
}

namespace chainfall {

class SpriteSwapper;

// The music or the sound-effects switch on a button: while shown it follows the sound manager's
// setting (which the manager keeps in the preferences), and a press turns the setting over.
class SoundSwitch final : public platform::Behaviour {
public:
    enum class Kind { Music, Sound };

    Kind kind = Kind::Music;
    SpriteSwapper* swapper = nullptr;

    void Toggle();
    bool IsOn() const { return on; }

    // Puts the switch on `button`, whose image shows the `onSprite` or `offSprite` picture.
    static SoundSwitch& Add(platform::Button& button, Kind kind, std::string_view onSprite,
                            std::string_view offSprite);

protected:
    void OnEnable() override { Listen(); }
    void OnDisable() override { StopListening(); }
    void OnDestroy() override { StopListening(); }

private:
    void Listen();
    void Show(bool value);
    void StopListening();

    int listener = 0;
    Kind listened = Kind::Music;  // the setting `listener` is on, which `kind` may have left since
    bool on = false;
};

}  // namespace chainfall
