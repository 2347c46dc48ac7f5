#pragma once

#include "platform/scene/component.h"

namespace chainfall::platform {
class RectTransform;
}

namespace chainfall {

// The one screen of a scene. It registers itself with the dialog manager when created; popups
// are placed under its root rectangle.
class BaseScreen : public platform::Behaviour {
public:
    platform::RectTransform* rectCanvas = nullptr;

    // Called on the current screen when a scene change begins.
    virtual void OnClear() {}

protected:
    void Awake() override;    // the creation step
    void Start() override {}  // the first-frame step
    void OnDestroy() override;
};

}  // namespace chainfall
