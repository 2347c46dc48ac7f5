/*
 * Converts between moments and a fixed 20-character UTC text. Formatting splits a moment into a
 * day and a time of day; parsing checks the shape, then the values, then adds the parts up again.
 */
#include "progress/utc_time_text.h"

#include <cstdio>

namespace chainfall {

using std::chrono::system_clock;
namespace chrono = std::chrono;

std::string FormatUtc(system_clock::time_point moment) {
    // Floor rounds towards the past, also before 1970: half a second before the epoch is 23:59:59
    // of the day before, and the time of day stays non-negative.
    const auto seconds = chrono::floor<chrono::seconds>(moment);
    const auto day = chrono::floor<chrono::days>(seconds);
    const chrono::year_month_day date{day};
    const chrono::hh_mm_ss time{seconds - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", int(date.year()),
                  unsigned(date.month()), unsigned(date.day()), int(time.hours().count()),
                  int(time.minutes().count()), int(time.seconds().count()));
    return text;
}

std::optional<system_clock::time_point> ParseUtc(const std::string& text) {
    constexpr const char* Shape = "dddd-dd-ddTdd:dd:ddZ";
    if (text.size() != std::char_traits<char>::length(Shape)) return std::nullopt;
    // This check comes before the conversions, so std::stoi below only gets digits and cannot
    // throw.
    for (size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (Shape[i] == 'd' ? !digit : text[i] != Shape[i]) return std::nullopt;
    }
    auto number = [&text](size_t at, size_t length) { return std::stoi(text.substr(at, length)); };
    const chrono::year_month_day date{chrono::year{number(0, 4)}, chrono::month{unsigned(number(5, 2))},
                                      chrono::day{unsigned(number(8, 2))}};
    const int hour = number(11, 2), minute = number(14, 2), second = number(17, 2);
    // The shape alone lets 2027-02-30 or 24:00:00 through; both are refused here, as is a leap
    // second written as 60.
    if (!date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    return chrono::sys_days{date} + chrono::hours{hour} + chrono::minutes{minute} + chrono::seconds{second};
}

}  // namespace chainfall
