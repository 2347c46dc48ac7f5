#include "platform/services/process_age.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

#if defined(__linux__)
#include <time.h>
#include <unistd.h>
#endif

namespace chainfall::platform {
namespace {

#if defined(__linux__)
// Field 22 of /proc/self/stat: the start in clock ticks since boot. The command name (field 2)
// is in parentheses and may hold spaces, so fields are counted after its closing one.
bool StartTicks(long long& ticks) {
    std::ifstream in("/proc/self/stat");
    std::string line;
    if (!std::getline(in, line)) return false;
    const size_t close = line.rfind(')');
    if (close == std::string::npos) return false;
    std::istringstream fields(line.substr(close + 1));
    std::string field;
    for (int index = 3; index < 22; ++index) fields >> field;
    return bool(fields >> ticks);
}
#endif

}  // namespace

double SecondsSinceProcessStart() {
#if defined(__linux__)
    long long ticks = 0;
    const long perSecond = sysconf(_SC_CLK_TCK);
    timespec now{};
    if (StartTicks(ticks) && perSecond > 0 && clock_gettime(CLOCK_BOOTTIME, &now) == 0)
        return double(now.tv_sec) + now.tv_nsec * 1e-9 - double(ticks) / double(perSecond);
#endif
    static const auto first = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - first).count();
}

}  // namespace chainfall::platform
