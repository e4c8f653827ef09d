#pragma once
// Registers the talent card panel and its stat popup with the game's canvas.
namespace game {

void RegisterTalentCardScreens();

}  // namespace game
