#pragma once
// The names of the game's music tracks, as the sound manager's table holds them.
#include <array>
#include <string_view>

namespace framework {

struct MusicNames {
    static constexpr std::string_view CombatMusic = "CombatMusic";
    static constexpr std::string_view MainMenuMusic = "MainMenuMusic";
    static constexpr std::string_view CombatMusic_02 = "CombatMusic_02";

    // The empty name (no sound) first, then every name above in order.
    static constexpr std::array<std::string_view, 4> allIds = {"", CombatMusic, MainMenuMusic,
                                                               CombatMusic_02};
};

}  // namespace framework
