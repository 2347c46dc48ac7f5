#include "platform/services/process_age.h"

#include <gtest/gtest.h>

namespace chainfall::platform {
namespace {

// Read from the kernel's record of the process, the figure counts from its start: above zero,
// below any test run's length, and never running backwards.
TEST(ProcessAge, CountsFromTheProcessStartAndOnlyForward) {
    const double first = SecondsSinceProcessStart();
    const double second = SecondsSinceProcessStart();
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 3600);
    EXPECT_GE(second, first);
}

}  // namespace
}  // namespace chainfall::platform
