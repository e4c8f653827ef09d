#pragma once
// Registers the king selection, the unlock celebration, the profile and the settings with the canvas.
namespace game {

void RegisterKingScreens();

}  // namespace game
