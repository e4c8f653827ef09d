#pragma once
// Registers the king selection, the unlock celebration and the profile settings with the canvas.
namespace game {

void RegisterKingScreens();

}  // namespace game
