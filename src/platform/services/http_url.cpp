/*
 * Judges a URL by its scheme, the first character after it and the absence of spaces and control
 * characters, without parsing the rest.
 */
#include "platform/services/http_url.h"

#include <algorithm>
#include <cctype>

namespace chainfall::platform {
namespace {

// Only text is lowered, so prefix must already be in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(b)) == a; });
}

bool IsSpaceOrControl(char c) {
    // Unsigned, so bytes above 0x7f do not turn negative and count as control characters.
    const auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte == 0x7f;
}

}  // namespace

bool IsHttpUrl(std::string_view url) {
    std::string_view rest;
    if (StartsWithNoCase(url, "https://")) {
        rest = url.substr(8);
    } else if (StartsWithNoCase(url, "http://")) {
        rest = url.substr(7);
    } else {
        return false;
    }
    const bool hasHost = !rest.empty() && rest.front() != '/' && rest.front() != '?' && rest.front() != '#';
    return hasHost && std::none_of(url.begin(), url.end(), IsSpaceOrControl);
}

}  // namespace chainfall::platform
