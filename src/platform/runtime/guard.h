#pragma once

#include <exception>
#include <string_view>

namespace chainfall::platform {

// Logs a failure that was stopped at a boundary: "where: what".
void ReportGuardedFailure(std::string_view where, std::string_view what);

// The one failure boundary of the engine: runs `fn`, and a failure inside it is logged with
// `where` instead of escaping. True when `fn` returned normally. A template, so the hot paths
// that guard every frame build no std::function.
template <class Fn>
bool Guard(std::string_view where, Fn&& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& error) {
        ReportGuardedFailure(where, error.what());
    } catch (...) {
        ReportGuardedFailure(where, "unknown failure");
    }
    return false;
}

}  // namespace chainfall::platform
