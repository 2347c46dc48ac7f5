/*
 * Checks the settable clock's calendar arithmetic around leap days and the end of a year, and that
 * the system clock follows the real one.
 */
#include "platform/services/clock.h"

#include <gtest/gtest.h>

namespace chainfall::platform {
namespace {

TEST(ClockTest, SettableClockReportsTheLocalDateItWasGiven) {
    SettableClock clock;
    const LocalDateTime noon{2024, 12, 31, 12, 30, 15};
    clock.SetLocal(noon);
    EXPECT_EQ(clock.Local(), noon);
    EXPECT_EQ(clock.DayOfYear(), 366);  // a leap year

    // Twelve hours after 12:30:15 is past midnight on New Year's Eve, so the day, month, year and
    // day of the year all roll over.
    clock.Advance(12 * 3600.0);
    EXPECT_EQ(clock.Local(), (LocalDateTime{2025, 1, 1, 0, 30, 15}));
    EXPECT_EQ(clock.DayOfYear(), 1);
}

TEST(ClockTest, DayOfYearFollowsTheCalendar) {
    struct Case {
        LocalDateTime date;
        int day;
    };
    // 1 March is day 31 + 28 + 1 = 60 in 2023, and 61 in 2024 with its 29 February.
    const Case cases[] = {
        {{2023, 1, 1, 12, 0, 0}, 1}, {{2023, 3, 1, 12, 0, 0}, 60}, {{2024, 3, 1, 12, 0, 0}, 61}};
    SettableClock clock;
    for (const Case& c : cases) {
        clock.SetLocal(c.date);
        EXPECT_EQ(clock.DayOfYear(), c.day) << c.date.Year << "-" << c.date.Month;
    }
}

TEST(ClockTest, SystemClockIsCloseToNow) {
    SystemClock clock;
    const auto difference = clock.Now() - std::chrono::system_clock::now();
    // The sign is dropped because the language doesn't fix which of the two clocks is read first.
    EXPECT_LT(std::chrono::abs(difference), std::chrono::seconds(5));
}

}  // namespace
}  // namespace chainfall::platform
