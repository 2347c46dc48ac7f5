/*
 * Joins both texts into one string first, so a stopped failure reaches the log as a single error
 * entry.
 */
#include "platform/runtime/guard.h"

#include <string>

#include "platform/services/log.h"

namespace chainfall::platform {

void ReportGuardedFailure(std::string_view where, std::string_view what) {
    std::string line(where);
    line += ": ";
    line += what;
    Log::Error(line);
}

}  // namespace chainfall::platform
