#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace chainfall::platform {

enum class LogLevel { Info, Warning, Error };

// Diagnostic lines only; nothing in the game depends on them. Tests may install a sink.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    // Replaces the sink (stderr by default); returns the previous one.
    static Sink SetSink(Sink sink);
    // Lines below this level are dropped (tools run quiet at Warning).
    static void SetMinimumLevel(LogLevel level);
};

}  // namespace chainfall::platform
