#pragma once

#include <chrono>

namespace chainfall::platform {

// A moment on the local calendar; Month 1-12, Day 1-31.
struct LocalDateTime {
    int Year = 1970;
    int Month = 1;
    int Day = 1;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;

    bool operator==(const LocalDateTime&) const = default;
};

// The moment a local date-time names (in the machine's time zone).
std::chrono::system_clock::time_point ToTimePoint(const LocalDateTime& local);

class Clock {
public:
    virtual ~Clock() = default;

    virtual std::chrono::system_clock::time_point Now() const = 0;
    // 1 to 366 on the local calendar.
    int DayOfYear() const;
    LocalDateTime Local() const;
};

class SystemClock final : public Clock {
public:
    std::chrono::system_clock::time_point Now() const override { return std::chrono::system_clock::now(); }
};

// A clock that moves only when told to.
class SettableClock final : public Clock {
public:
    explicit SettableClock(std::chrono::system_clock::time_point now = {}) : now(now) {}

    std::chrono::system_clock::time_point Now() const override { return now; }
    void Set(std::chrono::system_clock::time_point moment) { now = moment; }
    void SetLocal(const LocalDateTime& local) { now = ToTimePoint(local); }
    void Advance(double seconds);

private:
    std::chrono::system_clock::time_point now;
};

}  // namespace chainfall::platform
