#pragma once

#include "platform/scene/component.h"

namespace chainfall::platform {
class RectTransform;
}

namespace chainfall {

// What the dialog manager needs of a screen: a rectangle to open dialogs under, and a word when
// its scene is about to go.
class DialogHost : public platform::Behaviour {
public:
    platform::RectTransform* rectCanvas = nullptr;

    // Called on the current screen when a scene change begins.
    virtual void OnClear() {}
};

}  // namespace chainfall
