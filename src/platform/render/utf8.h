#pragma once

#include <cstdint>
#include <string_view>

namespace chainfall::platform {

// Reads code points from UTF-8; a malformed byte reads as U+FFFD and the reader moves on.
class Utf8Reader {
public:
    static constexpr uint32_t Replacement = 0xFFFD;

    explicit Utf8Reader(std::string_view text) : text(text) {}
    bool Done() const { return position >= text.size(); }
    uint32_t Next();

private:
    std::string_view text;
    size_t position = 0;
};

// Calls visit with each '\n'-separated line (an empty text is one empty line).
template <class Visit>
void ForEachLine(std::string_view text, Visit&& visit) {
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        visit(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return;
        start = end + 1;
    }
}

}  // namespace chainfall::platform
