#include "engine/core/Json.h"

#include <fstream>
#include <set>
#include <sstream>
#include <vector>

namespace engine {

std::optional<Json> ParseJson(std::string_view text, std::string* fault) {
    // The keys seen in each open object, innermost last.
    std::vector<std::set<std::string>> open;
    std::string duplicate;
    bool twice = false;
    auto watch = [&](int, Json::parse_event_t event, Json& parsed) {
        switch (event) {
            case Json::parse_event_t::object_start: open.emplace_back(); break;
            case Json::parse_event_t::object_end: open.pop_back(); break;
            case Json::parse_event_t::key:
                if (!open.back().insert(parsed.get<std::string>()).second && !twice) {
                    twice = true;
                    duplicate = parsed.get<std::string>();
                }
                break;
            default: break;
        }
        return true;
    };
    Json value = Json::parse(text.begin(), text.end(), watch, false);
    if (value.is_discarded() || twice) {
        if (fault) *fault = twice ? "has the key '" + duplicate + "' twice" : "is not valid JSON";
        return std::nullopt;
    }
    return value;
}

std::string ToJsonText(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::optional<std::string> ReadTextFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace engine
