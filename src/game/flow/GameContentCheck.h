#pragma once
// The check every command runs before it starts: the catalogues (CheckContent) and then every
// other file the game reads, the way the game reads it: each template's authored values, the
// sound table with its recipes, the screens' values and the settings of every spell effect.
#include <string>

namespace game {

// The first fault, as "<file>: field '<field>' <what is wrong>", logged once; empty when sound.
std::string CheckGameContent();

}  // namespace game
