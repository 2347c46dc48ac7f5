#pragma once

#include <string>

namespace chainfall::platform {

// Opens a web page in the user's browser. Only http and https URLs are opened (IsHttpUrl).
class UrlOpener {
public:
    virtual ~UrlOpener() = default;

    // False when the URL was refused or the browser could not be started.
    virtual bool Open(const std::string& url) = 0;
};

}  // namespace chainfall::platform
