#pragma once

#include <cstddef>
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/math.h"

namespace chainfall::platform {
class GameObject;
class Text;
}  // namespace chainfall::platform

namespace chainfall {

// A field of digits that takes what is typed on the keyboard (backspace erases the last one), for
// the developer screens. Anything but a digit is left out; the field holds at most MaxDigits.
class NumberField final : public platform::Behaviour {
public:
    static constexpr size_t MaxDigits = 6;

    platform::Text* text = nullptr;

    // A painted field with its digits and a caret, on `parent`.
    static NumberField& Build(platform::GameObject& parent, const std::string& name, platform::Vec2 size,
                              platform::Vec2 position);

    const std::string& Value() const { return value; }
    // Shows `digits` (anything else in it left out), however many.
    void SetValue(const std::string& digits);
    // Applies typed text: digits are added, '\b' takes the last one away.
    void Type(const std::string& typed);

protected:
    void Update(float deltaTime) override;

private:
    void Show();

    std::string value;
};

}  // namespace chainfall
