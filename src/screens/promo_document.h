#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace chainfall {

// One promoted item as the document gives it.
struct Model {
    int id = 0;         // not shown
    std::string url;    // the link a tap opens
    std::string icon;   // the picture's address
    std::string title;  // shown as text
};

// The promotion document: {"datas": [Model, ...]}.
struct DataJson {
    std::vector<Model> datas;

    // The document comes from a server we do not control. Past these it is refused or cut.
    static constexpr std::size_t MaxBytes = 256 * 1024;
    static constexpr int MaxDepth = 8;                 // nesting of objects and arrays
    static constexpr std::size_t MaxItems = 50;        // entries of `datas` looked at
    static constexpr std::size_t MaxTitleLength = 32;  // characters, "..." included

    // The items a panel can show: each an object whose members have their types, with a link
    // that is http or https; others are left out and named in `skipped`. Titles are cleaned
    // (TitleText); an icon address that is not http or https is emptied, so it shows the
    // placeholder. Nothing, with the reason in `error`, when the text is not such a document.
    static std::optional<DataJson> Read(std::string_view text, std::string& error,
                                        std::vector<std::string>* skipped = nullptr);
    // Control characters become spaces, runs of spaces one, and the text is cut to
    // MaxTitleLength characters, ending in "..." when cut.
    static std::string TitleText(std::string_view raw);
    // A link the game opens: http or https with a host, nothing that could pass for an option.
    static bool IsLink(std::string_view url);
};

}  // namespace chainfall
