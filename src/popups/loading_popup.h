#pragma once

#include "popups/popup.h"

namespace chainfall {

// A "please wait" card shown while something slow (a store listing) is on its way.
class LoadingPopup final : public Popup {
public:
    // Builds the card on `root`; it has no asset path of its own, owners build it in place.
    static void Build(platform::GameObject& root);
};

}  // namespace chainfall
