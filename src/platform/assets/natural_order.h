#pragma once

#include <string_view>

namespace chainfall::platform {

// Orders names the way people number files: runs of digits compare by value, so "Levels/2"
// comes before "Levels/10". A strict weak order (ties on value fall back to plain comparison).
bool NaturalLess(std::string_view a, std::string_view b);

}  // namespace chainfall::platform
