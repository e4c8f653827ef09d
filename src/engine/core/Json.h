#pragma once
// JSON through nlohmann::ordered_json: objects keep declaration order, output is compact.
// Parsing never throws; callers check what they read with find/is_* and report by name.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

using Json = nlohmann::ordered_json;

// Empty when the text is not JSON or an object names a key twice (which value would count is
// up to the reader, so neither does); `fault` then says which ("has the key 'x' twice").
std::optional<Json> ParseJson(std::string_view text, std::string* fault = nullptr);
// Compact text, fields in insertion order.
std::string ToJsonText(const Json& value);
// Whole file as text; empty when it cannot be read.
std::optional<std::string> ReadTextFile(const std::string& path);

}  // namespace engine
