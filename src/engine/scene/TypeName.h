#pragma once
// Readable type names for log lines: the C++ qualified name with '.' between the pieces
// ("game.Grid"), and the last piece alone ("Grid").
#include <string_view>
#include <typeinfo>

namespace engine {

// Stable for the life of the process.
std::string_view TypeNameOf(const std::type_info& type);
template <typename T>
std::string_view TypeNameOf() {
    return TypeNameOf(typeid(T));
}
// "a.b.C" gives "C"; a name without '.' is returned whole.
std::string_view WithoutNamespace(std::string_view fullName);

}  // namespace engine
