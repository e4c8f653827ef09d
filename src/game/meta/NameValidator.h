#pragma once
// Checks the names players type for themselves against a list of offensive words. Spelling
// tricks (accents, separators, stretched letters, digits for letters) are undone before the test.
#include <string>
#include <string_view>
#include <unordered_set>

namespace game {

class NameValidator {
public:
    // Lower-case words; a name is refused when its normalised form is or contains one.
    static const std::unordered_set<std::string>& BadWords();

    static bool IsNameAllowed(std::string_view newName);
    static std::string Normalize(std::string_view input);
};

}  // namespace game
