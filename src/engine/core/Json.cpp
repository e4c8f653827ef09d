#include "engine/core/Json.h"

#include <fstream>
#include <set>
#include <sstream>
#include <vector>

namespace engine {

namespace {

// A read-only pass over the text that finds the first key an object names twice. (nlohmann's
// parse callback would do it too, but it scans the enclosing list after every object: quadratic
// on the long lists content may hold.)
struct DuplicateKeys {
    std::vector<std::set<std::string>> open;  // the keys of each open object, innermost last
    std::optional<std::string> twice;

    bool null() { return true; }
    bool boolean(bool) { return true; }
    bool number_integer(Json::number_integer_t) { return true; }
    bool number_unsigned(Json::number_unsigned_t) { return true; }
    bool number_float(Json::number_float_t, const Json::string_t&) { return true; }
    bool string(Json::string_t&) { return true; }
    bool binary(Json::binary_t&) { return true; }
    bool start_object(std::size_t) {
        open.emplace_back();
        return true;
    }
    bool key(Json::string_t& k) {
        if (open.back().insert(k).second) return true;
        twice = k;
        return false;  // stops the pass
    }
    bool end_object() {
        open.pop_back();
        return true;
    }
    bool start_array(std::size_t) { return true; }
    bool end_array() { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }
};

}  // namespace

std::optional<Json> ParseJson(std::string_view text, std::string* fault) {
    Json value = Json::parse(text.begin(), text.end(), nullptr, false);
    if (value.is_discarded()) {
        if (fault) *fault = "is not valid JSON";
        return std::nullopt;
    }
    DuplicateKeys keys;
    Json::sax_parse(text.begin(), text.end(), &keys, nlohmann::detail::input_format_t::json, false);
    if (keys.twice) {
        if (fault) *fault = "has the key '" + *keys.twice + "' twice";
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
