#pragma once
// Names for the generated league opponents: a beginning, sometimes a middle and an ending
// syllable, then up to four digits.
#include <string>
#include <vector>

namespace game {

class NameGenerator {
public:
    static const std::vector<std::string>& Beginnings();
    static const std::vector<std::string>& Middles();
    static const std::vector<std::string>& Endings();

    // Whether the last generated name drew a middle syllable.
    static inline bool includeMiddleSyllable = false;

    static std::string GenerateName();
};

}  // namespace game
