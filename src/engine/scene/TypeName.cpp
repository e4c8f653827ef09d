/*
 * Turns a type's mangled name into a dotted, readable one, builds it once per type and answers
 * later requests from a cache. The views it returns point into that cache.
 */
#include "engine/scene/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

namespace engine {

std::string_view TypeNameOf(const std::type_info& type) {
    // Node-based map: the stored strings never move.
    static std::map<std::type_index, std::string> names;
    auto it = names.find(type);
    if (it != names.end()) return it->second;
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    // When demangling fails, the mangled name is used instead.
    std::string raw = status == 0 && demangled ? demangled.get() : type.name();
    std::string name;
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == ':' && i + 1 < raw.size() && raw[i + 1] == ':') {
            name += '.';
            // Skips the second colon, so "game::Grid" becomes "game.Grid"; a lone colon is copied
            // unchanged.
            ++i;
        } else {
            name += raw[i];
        }
    }
    return names.emplace(type, std::move(name)).first->second;
}

std::string_view WithoutNamespace(std::string_view fullName) {
    const size_t dot = fullName.rfind('.');
    return dot == std::string_view::npos ? fullName : fullName.substr(dot + 1);
}

}  // namespace engine
