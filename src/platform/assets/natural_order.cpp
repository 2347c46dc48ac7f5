#include "platform/assets/natural_order.h"

#include <cstddef>

namespace chainfall::platform {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The digit run starting at `pos`, without its leading zeros; advances `pos` past the run.
std::string_view DigitRun(std::string_view text, std::size_t& pos) {
    while (pos < text.size() && text[pos] == '0') ++pos;
    const std::size_t start = pos;
    while (pos < text.size() && IsDigit(text[pos])) ++pos;
    return text.substr(start, pos - start);
}

// <0, 0 or >0 as digit runs compare by value: longer (without leading zeros) is larger.
int CompareNumbers(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}

}  // namespace

bool NaturalLess(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (IsDigit(a[i]) && IsDigit(b[j])) {
            if (int order = CompareNumbers(DigitRun(a, i), DigitRun(b, j))) return order < 0;
            continue;
        }
        if (a[i] != b[j]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
        ++i;
        ++j;
    }
    if (i == a.size() && j == b.size()) return a < b;
    return i == a.size();  // a ran out first: it is a prefix of b
}

}  // namespace chainfall::platform
