#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace chainfall {

// Moments saved as text in UTC, ISO-8601 to the second: "2027-01-04T12:20:00Z". UTC has no
// repeated or skipped hours, so a saved moment means the same instant after a change of summer
// time or time zone, which a local date-time does not.
std::string FormatUtc(std::chrono::system_clock::time_point moment);
// Only exactly that form with a real calendar date; anything else gives none.
std::optional<std::chrono::system_clock::time_point> ParseUtc(const std::string& text);

}  // namespace chainfall
