/*
 * Turns the text of a promotion document into a list of items with cleaned titles. DataJson::Read
 * checks size and NUL bytes, parses under a nesting limit, then gives the entries of `datas` one
 * by one to ReadItem. A fault in the document as a whole ends the read with `error` set, whereas a
 * fault in one entry drops just that entry and goes to `skipped` when the caller passed a list.
 */
#include "screens/promo_document.h"

#include <nlohmann/json.hpp>

#include "platform/render/utf8.h"
#include "platform/services/http_url.h"

namespace chainfall {
namespace {

using nlohmann::json;

// Thrown out of the parser's callback. It is a type of its own so that Read can tell the nesting
// limit from the JSON library's errors.
struct TooDeep {};

json Parse(std::string_view text) {
    return json::parse(text, [](int depth, json::parse_event_t event, json&) {
        const bool opens =
            event == json::parse_event_t::object_start || event == json::parse_event_t::array_start;
        // The outermost value opens at depth 0, so depths 0 to 7 are accepted and a ninth level
        // throws. Throwing stops the parse there instead of building the rest. An ordinary
        // document needs three levels: the object, its array and an item.
        if (opens && depth >= DataJson::MaxDepth) throw TooDeep{};
        return true;
    });
}

// Writes one code point in one to four bytes, six bits to each continuation byte. U+00B7 gives
// 0xC0 | 2 and 0x80 | 0x37, which is C2 B7.
void AppendUtf8(std::string& out, uint32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// Covers tab and line breaks, DEL, the 0x80 to 0x9F controls and the Unicode line and paragraph
// separators, so a title cannot bring its own line break.
bool IsControl(uint32_t c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x2028 || c == 0x2029;
}

// A member of the wrong type leaves the item out; an absent one reads as empty.
bool ReadText(const json& item, const char* name, std::string& out) {
    const auto found = item.find(name);
    if (found == item.end()) return true;
    if (!found->is_string()) return false;
    out = found->get<std::string>();
    return true;
}

std::optional<Model> ReadItem(const json& item, std::string& why) {
    if (!item.is_object()) {
        why = "not an object";
        return std::nullopt;
    }
    Model model;
    // A bad id never costs the item its place. One that is absent or not an integer stays 0, and
    // so does one that changes when cast to int, such as 3000000000 with a 32-bit int.
    if (const auto id = item.find("id"); id != item.end() && id->is_number_integer())
        model.id = id->get<int64_t>() == int(id->get<int64_t>()) ? int(id->get<int64_t>()) : 0;
    if (!ReadText(item, "url", model.url) || !ReadText(item, "icon", model.icon) ||
        !ReadText(item, "title", model.title)) {
        why = "url, icon and title must be text";
        return std::nullopt;
    }
    // An absent url passed ReadText as empty text; it is rejected here.
    if (!DataJson::IsLink(model.url)) {
        why = "the link is not an http or https address";
        return std::nullopt;
    }
    if (!platform::IsHttpUrl(model.icon)) model.icon.clear();
    model.title = DataJson::TitleText(model.title);
    return model;
}

}  // namespace

bool DataJson::IsLink(std::string_view url) {
    // The empty test must come first, as front() on an empty view is undefined.
    return !url.empty() && url.front() != '-' && platform::IsHttpUrl(url);
}

// Works on code points, not bytes, so the limit counts characters and the cut cannot split a
// multi-byte one.
std::string DataJson::TitleText(std::string_view raw) {
    std::vector<uint32_t> chars;
    for (platform::Utf8Reader reader(raw); !reader.Done();) {
        uint32_t c = reader.Next();
        if (IsControl(c)) c = ' ';
        // Drops leading spaces and all but the first of a run; with the trim after the loop, "
        // A\t\tB " becomes "A B".
        if (c == ' ' && (chars.empty() || chars.back() == ' ')) continue;
        chars.push_back(c);
    }
    while (!chars.empty() && chars.back() == ' ') chars.pop_back();
    if (chars.size() > MaxTitleLength) {
        // At a space when one is near, so no word is left cut in half.
        std::size_t keep = MaxTitleLength - 3;
        // With a limit of 32, keep starts at 29 and positions 29 down to 20 are searched for a
        // space. Position 29 is the first character to go, so a word ending at 28 stays whole. If
        // no space is found the cut stays at 29, and the dots bring the title to 32.
        for (std::size_t i = keep; i + 10 > keep && i > 0; --i)
            if (chars[i] == ' ') {
                keep = i;
                break;
            }
        chars.resize(keep);
        while (!chars.empty() && chars.back() == ' ') chars.pop_back();
        chars.insert(chars.end(), {'.', '.', '.'});
    }
    std::string out;
    for (uint32_t c : chars) AppendUtf8(out, c);
    return out;
}

std::optional<DataJson> DataJson::Read(std::string_view text, std::string& error,
                                       std::vector<std::string>* skipped) {
    if (text.size() > MaxBytes) {
        error = "the document is larger than " + std::to_string(MaxBytes) + " bytes";
        return std::nullopt;
    }
    // The JSON library takes a NUL as the end of its input, so anything after one would go unread
    // without an error. The reported position counts from 1.
    if (const auto nul = text.find('\0'); nul != std::string_view::npos) {
        error = "malformed JSON: a NUL byte at byte " + std::to_string(nul + 1);
        return std::nullopt;
    }
    json doc;
    try {
        doc = Parse(text);
    } catch (const TooDeep&) {
        error = "the document nests deeper than " + std::to_string(MaxDepth) + " levels";
        return std::nullopt;
    } catch (const json::exception& e) {
        error = std::string("malformed JSON: ") + e.what();
        return std::nullopt;
    }
    const auto datas = doc.is_object() ? doc.find("datas") : doc.end();
    // The object test comes first, so `datas` is dereferenced only when it was really found.
    if (!doc.is_object() || datas == doc.end() || !datas->is_array()) {
        error = "the document has no datas array";
        return std::nullopt;
    }
    DataJson document;
    // The limit counts entries looked at, rejected ones included. Entries beyond it are not listed
    // in `skipped`.
    for (std::size_t i = 0; i < datas->size() && i < MaxItems; ++i) {
        std::string why;
        if (std::optional<Model> model = ReadItem((*datas)[i], why))
            document.datas.push_back(std::move(*model));
        else if (skipped)
            skipped->push_back("datas[" + std::to_string(i) + "]: " + why);
    }
    // An empty array, or one whose entries were all left out, still counts as a document; the
    // result then has no items.
    return document;
}

}  // namespace chainfall
