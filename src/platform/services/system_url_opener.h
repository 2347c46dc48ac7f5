#pragma once

#include "platform/services/url_opener.h"

namespace chainfall::platform {

// Hands the URL to xdg-open as its single argument, started directly (never through a shell).
class SystemUrlOpener final : public UrlOpener {
public:
    bool Open(const std::string& url) override;
};

}  // namespace chainfall::platform
