/*
 * Converts between system time points and local calendar fields in the machine's time zone,
 * building the calendar queries on whatever Now() returns.
 */
#include "platform/services/clock.h"

#include <ctime>

namespace chainfall::platform {
namespace {

std::tm LocalCalendar(std::chrono::system_clock::time_point moment) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(moment);
    std::tm calendar{};
    localtime_r(&seconds, &calendar);
    return calendar;
}

}  // namespace

std::chrono::system_clock::time_point ToTimePoint(const LocalDateTime& local) {
    std::tm calendar{};
    // The C calendar counts years from 1900 and months from 0, so March 2024 is stored as 124 and
    // 2.
    calendar.tm_year = local.Year - 1900;
    calendar.tm_mon = local.Month - 1;
    calendar.tm_mday = local.Day;
    calendar.tm_hour = local.Hour;
    calendar.tm_min = local.Minute;
    calendar.tm_sec = local.Second;
    calendar.tm_isdst = -1;  // let the time zone decide whether summer time applies
    return std::chrono::system_clock::from_time_t(std::mktime(&calendar));
}

int Clock::DayOfYear() const {
    // tm_yday starts at 0; adding 1 makes January 1 day 1.
    return LocalCalendar(Now()).tm_yday + 1;
}

LocalDateTime Clock::Local() const {
    const std::tm calendar = LocalCalendar(Now());
    return {calendar.tm_year + 1900, calendar.tm_mon + 1, calendar.tm_mday,
            calendar.tm_hour,        calendar.tm_min,     calendar.tm_sec};
}

void SettableClock::Advance(double seconds) {
    // Fractions smaller than the system clock's tick are cut off, and negative seconds move the
    // clock back.
    now += std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<double>(seconds));
}

}  // namespace chainfall::platform
