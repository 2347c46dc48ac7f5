#pragma once

#include <string_view>

namespace chainfall::platform {

// True for an absolute http:// or https:// URL with a host and no spaces or control characters.
// Everything that leaves the game for the network or a browser passes this first.
bool IsHttpUrl(std::string_view url);

}  // namespace chainfall::platform
