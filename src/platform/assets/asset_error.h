#pragma once

#include <stdexcept>
#include <string>

namespace chainfall::platform {

// Thrown by an asset's FromJson when the content is wrong. The message names the file, the
// field and what was expected; AssetLoader catches it, so it never leaves the loader.
class AssetError : public std::runtime_error {
public:
    explicit AssetError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace chainfall::platform
