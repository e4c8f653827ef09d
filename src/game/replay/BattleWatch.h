#pragma once
// Follows one battle from its start to its result, as the recorder and the player of replays both
// see it: the result once the game leaves play for the menu, the waves beaten, the king's lives
// and the unit cards the player put on the board (new tiles and level-ups).
#include "game/replay/Replay.h"

namespace engine {
class Scene;
}

namespace game::replay {

class BattleWatch {
public:
    BattleWatch();
    ~BattleWatch();
    BattleWatch(const BattleWatch&) = delete;
    BattleWatch& operator=(const BattleWatch&) = delete;

    // Call once per frame after the game's steps; true once, in the frame the battle has its result.
    bool Frame(engine::Scene& scene);
    const ReplayResult& Result() const { return result_; }

private:
    ReplayResult result_;
    bool wasPlaying_ = false;
    bool done_ = false;
};

}  // namespace game::replay
