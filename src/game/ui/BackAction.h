#pragma once
// The back action every front end calls (Escape on a desktop, a phone's back button, a browser's
// back gesture), through engine::Input::Back. The top open screen goes back when it can: a popup
// with a Close button closes, the Deck and the leaderboard go Home. Anywhere else (the menu, a
// battle and its dialogs) the game asks "Leave the game?" first; back again answers no.
namespace game {

// True when the game took it: always, once the game's canvas exists; false without it, so the
// front end decides.
bool GoBack();

}  // namespace game
