// The promotion document as a server could send it: any text is read or refused with a reason.
// A document that is read holds only what the panel may show: at most 50 items, each with an
// http or https link, an icon address that is http or https or empty, and a clean, short title.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/render/utf8.h"
#include "platform/services/http_url.h"
#include "screens/promo_document.h"

namespace {

void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "promo document: %s\n", what);
    std::abort();
}

void CheckTitle(const std::string& title) {
    std::size_t length = 0;
    for (chainfall::platform::Utf8Reader reader(title); !reader.Done(); ++length) {
        const uint32_t c = reader.Next();
        Require(c >= 0x20 && !(c >= 0x7F && c < 0xA0), "a title keeps a control character");
    }
    Require(length <= chainfall::DataJson::MaxTitleLength, "a title longer than the limit");
    Require(title.empty() || (title.front() != ' ' && title.back() != ' '), "a title with spaces at an end");
    Require(chainfall::DataJson::TitleText(title) == title, "a cleaned title changes when cleaned again");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto document = chainfall::DataJson::Read(text, error);
    if (!document) {
        Require(!error.empty(), "a refusal without a reason");
        return 0;
    }
    Require(document->datas.size() <= chainfall::DataJson::MaxItems, "more items than the limit");
    for (const chainfall::Model& item : document->datas) {
        Require(chainfall::DataJson::IsLink(item.url), "an item whose link is not http or https");
        Require(item.icon.empty() || chainfall::platform::IsHttpUrl(item.icon),
                "an icon address not http or https");
        CheckTitle(item.title);
    }
    return 0;
}
