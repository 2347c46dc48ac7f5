/*
 * Keeps one parsed document per path beside the text it came from, and returns it only while the
 * caller's text is identical.
 */
#include "platform/assets/parsed_files.h"

namespace chainfall::platform {

ParsedFiles::Document ParsedFiles::Find(const std::filesystem::path& file, const std::string& text) const {
    const auto it = entries.find(file);
    return it != entries.end() && it->second.text == text ? it->second.doc : nullptr;
}

void ParsedFiles::Keep(const std::filesystem::path& file, std::string text, Document doc) {
    entries[file] = {std::move(text), std::move(doc)};
}

}  // namespace chainfall::platform
