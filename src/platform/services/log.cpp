/*
 * Passes diagnostic lines at or above a minimum level to one replaceable sink, both kept in
 * function-local statics so that logging works from the first call, even during another static's
 * initialisation.
 */
#include "platform/services/log.h"

#include <cstdio>

namespace chainfall::platform {
namespace {

void WriteToStderr(LogLevel level, std::string_view message) {
    static const char* const names[] = {"info", "warning", "error"};
    // A string_view need not be zero-terminated, so its length goes in as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", names[int(level)], int(message.size()), message.data());
}

Log::Sink& CurrentSink() {
    static Log::Sink sink = WriteToStderr;
    return sink;
}

LogLevel& MinimumLevel() {
    static LogLevel level = LogLevel::Info;
    return level;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    if (level < MinimumLevel()) return;
    if (auto& sink = CurrentSink()) sink(level, message);
}

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    // An empty sink brings the stderr writer back.
    CurrentSink() = sink ? std::move(sink) : Sink(WriteToStderr);
    return previous;
}

void Log::SetMinimumLevel(LogLevel level) {
    MinimumLevel() = level;
}

}  // namespace chainfall::platform
