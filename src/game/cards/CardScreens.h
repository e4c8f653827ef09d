#pragma once
// Registers the hand's two popups with the game's canvas: card selection and the card gift.
namespace game {

void RegisterCardScreens();

}  // namespace game
