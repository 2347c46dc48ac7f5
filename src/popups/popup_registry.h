#pragma once

namespace chainfall::platform {
class PrefabRegistry;
}

namespace chainfall {

// Registers every popup template under its asset path ("Popups/AlertPopup" ...).
class PopupRegistry {
public:
    static void RegisterAll(platform::PrefabRegistry& prefabs);
};

}  // namespace chainfall
