/*
 * Keeps a string of digits and shows it on a pill with a caret behind it. Each frame Update passes
 * the text typed since to Type, which edits value, while SetValue replaces value from code; both
 * end in Show, so the label follows each change.
 */
#include "widgets/number_field.h"

#include <algorithm>
#include <iterator>

#include "art/sprite_names.h"
#include "platform/input/input.h"
#include "platform/runtime/engine.h"
#include "platform/scene/game_object.h"
#include "platform/ui/graphics.h"
#include "widgets/ui_builder.h"

namespace chainfall {

NumberField& NumberField::Build(platform::GameObject& parent, const std::string& name, platform::Vec2 size,
                                platform::Vec2 position) {
    platform::Image& back = UiBuilder::AddArt(parent, name, sprite_names::LabelPill, size, position);
    NumberField& field = back.Object().AddComponent<NumberField>();
    field.text = &UiBuilder::AddText(back.Object(), "Digits", "", size.y * 0.55f, size, {0, 4});
    field.text->Outline = true;  // white on the dark pill
    field.Show();
    return field;
}

// The program's own number is shown whole; only typing stops at MaxDigits.
void NumberField::SetValue(const std::string& digits) {
    // Only digits survive the copy: "12a3" becomes "123", and text without digits leaves the field
    // empty.
    value.clear();
    std::copy_if(digits.begin(), digits.end(), std::back_inserter(value),
                 [](char c) { return c >= '0' && c <= '9'; });
    Show();
}

void NumberField::Type(const std::string& typed) {
    for (char c : typed) {
        // Characters apply in order: "\b7" typed on "45" gives "47". A backspace on an empty field
        // does nothing, and a seventh digit is dropped.
        if (c == '\b' && !value.empty()) value.pop_back();
        if (c >= '0' && c <= '9' && value.size() < MaxDigits) value.push_back(c);
    }
    Show();
}

void NumberField::Update(float) {
    const platform::Input* input = platform::Engine::Current().input;
    if (input && !input->TypedText().empty()) Type(input->TypedText());
}

// The caret says the field takes the keyboard.
void NumberField::Show() {
    if (text) text->Value = value + "|";
}

}  // namespace chainfall
