#pragma once

#include "popups/dialog_host.h"

namespace chainfall {

// The one screen of a scene. It registers itself with the dialog manager when created; popups
// are placed under its root rectangle.
class BaseScreen : public DialogHost {
protected:
    void Awake() override;    // the creation step
    void Start() override {}  // the first-frame step
    void OnDestroy() override;
};

}  // namespace chainfall
