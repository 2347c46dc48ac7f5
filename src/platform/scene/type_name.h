#pragma once

#include <string>
#include <typeinfo>

namespace chainfall::platform {

// A type's name as written in code, without the game's namespace ("GameManager").
std::string ReadableTypeName(const std::type_info& type);

}  // namespace chainfall::platform
