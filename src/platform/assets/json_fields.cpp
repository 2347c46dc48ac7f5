/*
 * Reads typed values out of parsed JSON and turns a mismatch into an AssetError with file, place
 * and offending value. The Read functions look a field up through Find and hand it to the matching
 * As function, falling back to the default when the field is absent. Errors funnel through
 * ThrowExpected into ThrowFieldError, which gives them one format. Neither returns, so code after
 * such a call can rely on the check having passed.
 */
#include "platform/assets/json_fields.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace chainfall::platform {
namespace {

using nlohmann::json;

// Enough of the offending value to recognise it, never a whole document.
std::string Describe(const json& value) {
    constexpr std::size_t maxLength = 40;
    switch (value.type()) {
        case json::value_t::array:
            return "an array";
        case json::value_t::object:
            return "an object";
        case json::value_t::discarded:
            return "nothing";
        default:
            break;
    }
    // The replace handler substitutes invalid UTF-8; the default one would throw here and hide the
    // error being reported.
    std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
    if (text.size() > maxLength) text = text.substr(0, maxLength) + "...";
    return text;
}

const json& RequireObject(const json& object, const std::string& file) {
    if (!object.is_object()) ThrowExpected(file, "(document)", "an object", object);
    return object;
}

const json* Find(const json& object, const char* field, const std::string& file) {
    const json& parent = RequireObject(object, file);
    auto it = parent.find(field);
    // The pointer refers into the document and lasts no longer than it does. A field holding null
    // is still found, so it fails the type check instead of taking the default.
    return it == parent.end() ? nullptr : &*it;
}

}  // namespace

std::string Indexed(std::string_view field, std::size_t index) {
    return std::string(field) + "[" + std::to_string(index) + "]";
}

void ThrowFieldError(const std::string& file, std::string_view where, std::string_view problem) {
    throw AssetError(file + ": " + std::string(where) + ": " + std::string(problem));
}

void ThrowExpected(const std::string& file, std::string_view where, std::string_view expected,
                   const json& got) {
    ThrowFieldError(file, where, "expected " + std::string(expected) + ", got " + Describe(got));
}

int AsInt(const json& value, const std::string& file, std::string_view where) {
    constexpr auto low = std::numeric_limits<int>::min();
    constexpr auto high = std::numeric_limits<int>::max();
    // The parser stores non-negative integers as unsigned and negative ones as signed, so each
    // kind gets its own range test. A number written 2.0 is a float and matches neither.
    if (value.is_number_unsigned() && value.get<std::uint64_t>() <= std::uint64_t(high))
        return value.get<int>();
    // is_number_integer is true for unsigned values too. Without the exclusion,
    // 18446744073709551615 would convert to -1 and pass the range test.
    if (value.is_number_integer() && !value.is_number_unsigned()) {
        const auto number = value.get<std::int64_t>();
        if (number >= low && number <= high) return int(number);
    }
    ThrowExpected(file, where, "a 32-bit integer", value);
}

bool AsBool(const json& value, const std::string& file, std::string_view where) {
    if (!value.is_boolean()) ThrowExpected(file, where, "true or false", value);
    return value.get<bool>();
}

float AsFloat(const json& value, const std::string& file, std::string_view where) {
    // Integers are accepted. A value such as 1e39 fits a double but turns infinite as a float, so
    // it is refused.
    if (!value.is_number() || !std::isfinite(value.get<float>()))
        ThrowExpected(file, where, "a number", value);
    return value.get<float>();
}

std::string AsString(const json& value, const std::string& file, std::string_view where) {
    if (!value.is_string()) ThrowExpected(file, where, "a string", value);
    return value.get<std::string>();
}

const json& AsArray(const json& value, const std::string& file, std::string_view where) {
    if (!value.is_array()) ThrowExpected(file, where, "an array", value);
    // Returns the argument itself, not a copy, so the document must outlive the result.
    return value;
}

const json& Require(const json& object, const char* field, const std::string& file) {
    const json* value = Find(object, field, file);
    if (!value) ThrowFieldError(file, field, "missing");
    // Refers into the object passed in. A null value counts as present here and is left to the As
    // functions to refuse.
    return *value;
}

int ReadInt(const json& object, const char* field, const std::string& file, int def) {
    const json* value = Find(object, field, file);
    return value ? AsInt(*value, file, field) : def;
}

bool ReadBool(const json& object, const char* field, const std::string& file, bool def) {
    const json* value = Find(object, field, file);
    return value ? AsBool(*value, file, field) : def;
}

float ReadFloat(const json& object, const char* field, const std::string& file, float def) {
    const json* value = Find(object, field, file);
    return value ? AsFloat(*value, file, field) : def;
}

std::string ReadString(const json& object, const char* field, const std::string& file,
                       const std::string& def) {
    const json* value = Find(object, field, file);
    // An empty string in the file is a value and is returned as such; the default stands in for an
    // absent field alone.
    return value ? AsString(*value, file, field) : def;
}

}  // namespace chainfall::platform
