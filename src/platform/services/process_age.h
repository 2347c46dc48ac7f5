#pragma once

namespace chainfall::platform {

// Seconds since the kernel started this process, loading its libraries included (to the
// kernel's clock tick, 10 ms on Linux). Where that is not known, since the program's first call.
double SecondsSinceProcessStart();

}  // namespace chainfall::platform
