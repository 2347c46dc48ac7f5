#include "tools/button_names.h"

#include <algorithm>
#include <cctype>

namespace chainfall {
namespace {

bool Upper(char c) {
    return std::isupper(static_cast<unsigned char>(c));
}
bool Lower(char c) {
    return std::islower(static_cast<unsigned char>(c));
}
bool Digit(char c) {
    return std::isdigit(static_cast<unsigned char>(c));
}

bool IsIdentifier(std::string_view name) {
    if (name.empty() || Digit(name[0])) return false;
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// A prefix counts only where a word starts after it ("Once" keeps its "On").
bool DropPrefix(std::string_view& name, std::string_view prefix) {
    if (!name.starts_with(prefix) || name.size() == prefix.size()) return false;
    const char next = name[prefix.size()];
    if (prefix != "_" && !Upper(next) && !Digit(next)) return false;
    name.remove_prefix(prefix.size());
    return true;
}

// Kept when dropping it would leave nothing ("OnButtonPressed" is "button").
void DropSuffix(std::string_view& name) {
    for (std::string_view suffix : {"ButtonPressed", "Button", "Pressed"}) {
        if (name.ends_with(suffix) && name.size() > suffix.size()) {
            name.remove_suffix(suffix.size());
            return;
        }
    }
}

// A word starts at an upper-case letter after a lower-case one or a digit, at the last capital
// of a run followed by lower case ("UIButton": "ui", "button"), and where digits begin or end.
bool StartsWord(std::string_view name, size_t i) {
    if (i == 0) return false;
    const char prev = name[i - 1], c = name[i];
    if (Upper(c) && (Lower(prev) || Digit(prev))) return true;
    if (Upper(c) && Upper(prev) && i + 1 < name.size() && Lower(name[i + 1])) return true;
    return Digit(c) != Digit(prev);
}

}  // namespace

std::string HyphenatedWords(std::string_view name, std::string_view suffix) {
    if (!suffix.empty() && name.ends_with(suffix) && name.size() > suffix.size())
        name.remove_suffix(suffix.size());
    std::string words;
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '_') {
            if (!words.empty() && words.back() != '-') words += '-';
            continue;
        }
        if (StartsWord(name, i) && !words.empty() && words.back() != '-') words += '-';
        words += char(std::tolower(static_cast<unsigned char>(name[i])));
    }
    while (!words.empty() && words.back() == '-') words.pop_back();
    return words;
}

std::optional<std::string> ButtonNameFromHandler(std::string_view handler) {
    if (!IsIdentifier(handler)) return std::nullopt;
    std::string_view name = handler;
    bool prefixed = false;
    for (std::string_view prefix : {"_", "OnClick", "On", "Click"})
        if ((prefixed = DropPrefix(name, prefix))) break;
    if (!prefixed && name.ends_with("Button")) return std::nullopt;
    DropSuffix(name);
    std::string words = HyphenatedWords(name);
    if (words.empty()) return std::nullopt;
    return words;
}

}  // namespace chainfall
