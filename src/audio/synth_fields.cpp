/*
 * Reads numeric fields with inclusive limits and rejects unknown field names, so a parameter
 * parser gets a checked value or an exception. Both readers fetch the number first and then share
 * one range check.
 */
#include "audio/synth_fields.h"

#include <algorithm>

#include "platform/assets/json_fields.h"

namespace chainfall::synth_fields {

namespace {

float InRange(float value, const char* field, const std::string& origin, float low, float high) {
    if (value < low || value > high) {
        platform::ThrowExpected(
            origin, field,
            "a number from " + nlohmann::json(low).dump() + " to " + nlohmann::json(high).dump(),
            nlohmann::json(value));
    }
    return value;
}

}  // namespace

float Ranged(const nlohmann::json& entry, const char* field, const std::string& origin, float def, float low,
             float high) {
    // The default passes through the same check, so a def outside low to high throws even when the
    // field is absent.
    return InRange(platform::ReadFloat(entry, field, origin, def), field, origin, low, high);
}

float RequiredRanged(const nlohmann::json& entry, const char* field, const std::string& origin, float low,
                     float high) {
    return InRange(platform::AsFloat(platform::Require(entry, field, origin), origin, field), field, origin,
                   low, high);
}

void CheckKnownFields(const nlohmann::json& entry, const std::string& origin,
                      std::initializer_list<std::string_view> known) {
    // Checked first, since the loop below compares field names, which only an object has.
    if (!entry.is_object()) platform::ThrowExpected(origin, "(entry)", "an object", entry);
    for (const auto& [key, value] : entry.items()) {
        // Names must match exactly, including case; the first unknown one ends the check.
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            platform::ThrowFieldError(origin, key, "unknown field");
        }
    }
}

}  // namespace chainfall::synth_fields
