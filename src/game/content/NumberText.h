#pragma once
// The number texts shown to the player.
#include <string>

namespace game {

// Shortest general form of a single-precision float: up to 7 significant digits, no trailing
// zeros (15.000001f shows as "15").
std::string FloatText(float value);
// Nearest integer, halves to even (2.5 gives 2, 3.5 gives 4); clamped to the int range.
int RoundToInt(float value);
// Largest integer not above the value; clamped to the int range.
int FloorToInt(float value);

}  // namespace game
