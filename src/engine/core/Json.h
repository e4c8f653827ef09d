#pragma once
// JSON through nlohmann::ordered_json: objects keep declaration order, output is compact.
// Parsing never throws; callers check what they read with find/is_* and report by name.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

using Json = nlohmann::ordered_json;

// Empty when the text is not JSON.
std::optional<Json> ParseJson(std::string_view text);
// Compact text, fields in insertion order.
std::string ToJsonText(const Json& value);
// Whole file as text; empty when it cannot be read.
std::optional<std::string> ReadTextFile(const std::string& path);

}  // namespace engine
