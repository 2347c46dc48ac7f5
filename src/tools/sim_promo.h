#pragma once

#include <nlohmann/json.hpp>

namespace chainfall::platform {
class Runtime;
}

namespace chainfall {

// The promotion panel as `dump` shows it: null outside "Home"; else whether it is shown, its
// items in document order (title, link, and whether the picture is "loading", "ok" or the
// "placeholder"), and the page shown of how many (from 1).
nlohmann::ordered_json SimPromo(platform::Runtime& runtime);

}  // namespace chainfall
