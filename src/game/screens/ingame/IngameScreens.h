#pragma once
// The battle's screens on the game's canvas: the Ingame panel, the wave counter and game-over
// popups, the tutorial's hint overlays; and the flow's hooks they answer (level goal, restore-army
// notice, wave counter, analytics).
namespace game {

void RegisterIngameScreens();

}  // namespace game
