#pragma once

#include <string>
#include <vector>

#include "platform/services/http_url.h"
#include "platform/services/url_opener.h"

namespace chainfall::platform {

// Records the URLs it was asked to open, refusing the same ones the real opener refuses.
class FakeUrlOpener final : public UrlOpener {
public:
    std::vector<std::string> Opened;

    bool Open(const std::string& url) override {
        if (!IsHttpUrl(url)) return false;
        Opened.push_back(url);
        return true;
    }
};

}  // namespace chainfall::platform
