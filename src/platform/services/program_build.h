#pragma once

#include <string>

namespace chainfall::platform {

// The running program's build ID (the linker's hash of its code and data), in hex; empty when the
// program carries none. Anything made by the program's code and kept between runs can be keyed
// by it: any rebuild that changes the code changes it.
std::string ProgramBuildId();

}  // namespace chainfall::platform
