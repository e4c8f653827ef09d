#pragma once
// Small text helpers shared by lookups that names reach from content or code.
#include <cctype>
#include <string_view>

namespace engine {

// ASCII letters compared without their case (names of sounds, screens, keys).
inline bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace engine
