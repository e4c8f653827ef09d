#include "game/ui/GameCanvas.h"

namespace game {

// One line per screen, each registering its builder.
void RegisterGameScreens() {}

}  // namespace game
