#pragma once
// Raised first thing in GameManager::StartGame, before the battle reads the save or draws from
// the generator: what a battle starts from can be taken here.
#include "engine/core/Event.h"

namespace game {

struct BattleStart {
    static inline engine::Event<> onStarting;
};

}  // namespace game
