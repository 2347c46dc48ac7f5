#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace chainfall::platform {

// Parses a whole JSON file. Every failure is an AssetError naming the file and, where the parser
// got that far, the field: malformed text, a NUL byte, a number too large for a double, a key
// given twice in one object.
nlohmann::json ParseDocument(const std::string& text, const std::string& file);

}  // namespace chainfall::platform
