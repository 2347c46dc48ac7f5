#pragma once

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

// Field readers shared by the sound and music parameter parsers; failures throw AssetError.
namespace chainfall::synth_fields {

// A number in [low, high]; def when absent.
float Ranged(const nlohmann::json& entry, const char* field, const std::string& origin, float def, float low,
             float high);
// The same, but the field must be present.
float RequiredRanged(const nlohmann::json& entry, const char* field, const std::string& origin, float low,
                     float high);
// Rejects fields not in the list, so a misspelt one does not pass silently.
void CheckKnownFields(const nlohmann::json& entry, const std::string& origin,
                      std::initializer_list<std::string_view> known);

}  // namespace chainfall::synth_fields
