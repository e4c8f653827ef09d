#pragma once
// The name of an enumeration value as its name table gives it; the number for a value outside
// the table (read from a damaged save, say), so messages still say what was there.
#include <cstddef>
#include <string>
#include <type_traits>

#include "engine/resources/AssetReader.h"

namespace game {

template <class E, size_t N>
std::string EnumText(const engine::EnumName<E> (&names)[N], E value) {
    for (const auto& entry : names)
        if (entry.value == value) return std::string(entry.name);
    return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

}  // namespace game
