#pragma once
// Checks the names players type for themselves against a list of offensive words. Spelling
// tricks (accents, separators, stretched letters, digits for letters) are undone before the test.
#include <string>
#include <string_view>
#include <unordered_set>

namespace game {

class NameValidator {
public:
    // Code points a name may hold, typed or stored.
    static constexpr size_t kMaxLength = 20;

    // Lower-case words; a name is refused when its normalised form is or contains one.
    static const std::unordered_set<std::string>& BadWords();

    // Valid, visible, bounded and not offensive.
    static bool IsNameAllowed(std::string_view newName);
    // Valid, visible and bounded (see engine::text::NameFault): what a stored name must be.
    static bool IsWellFormed(std::string_view name);
    static std::string Normalize(std::string_view input);
};

}  // namespace game
