#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/assets/asset_error.h"

// Helpers for FromJson implementations. Every failure throws AssetError as
// "<file>: <where>: expected <what>, got <value>", where <where> is a field name or "Tiles[3]".
namespace chainfall::platform {

// "Tiles" + 3 -> "Tiles[3]", for naming an element in a message.
std::string Indexed(std::string_view field, std::size_t index);

// Throws "<file>: <where>: <problem>" for checks the typed readers do not cover.
[[noreturn]] void ThrowFieldError(const std::string& file, std::string_view where, std::string_view problem);
// Throws "<file>: <where>: expected <expected>, got <a short rendering of got>".
[[noreturn]] void ThrowExpected(const std::string& file, std::string_view where, std::string_view expected,
                                const nlohmann::json& got);

// Conversions of one value; `where` names it in the message.
int AsInt(const nlohmann::json& value, const std::string& file, std::string_view where);
bool AsBool(const nlohmann::json& value, const std::string& file, std::string_view where);
float AsFloat(const nlohmann::json& value, const std::string& file, std::string_view where);
std::string AsString(const nlohmann::json& value, const std::string& file, std::string_view where);
const nlohmann::json& AsArray(const nlohmann::json& value, const std::string& file, std::string_view where);

// The field of an object; throws when `object` is not an object or the field is absent.
const nlohmann::json& Require(const nlohmann::json& object, const char* field, const std::string& file);

// Optional fields: an absent field gives `def`; a field of the wrong type, or a parent that is
// not an object, throws.
int ReadInt(const nlohmann::json& object, const char* field, const std::string& file, int def);
bool ReadBool(const nlohmann::json& object, const char* field, const std::string& file, bool def);
float ReadFloat(const nlohmann::json& object, const char* field, const std::string& file, float def);
std::string ReadString(const nlohmann::json& object, const char* field, const std::string& file,
                       const std::string& def = "");

}  // namespace chainfall::platform
