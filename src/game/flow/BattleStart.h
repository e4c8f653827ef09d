#pragma once
// Raised first thing in GameManager::StartGame, before the battle reads the save or draws from
// the generator: what a battle starts from can be taken here.
#include "engine/core/Event.h"

namespace game {

struct BattleStart {
    // True for the battle a first start goes straight into, without the menu.
    static inline engine::Event<bool> onStarting;
};

}  // namespace game
