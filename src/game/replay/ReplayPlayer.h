#pragma once
// Plays a replay in a scene of the caller's (a headless one, or the window's with its renderer):
// the save of the replay in memory (the player's own save is not touched), its screen, the game
// built as every front end builds it, the clocks and the generator as the battle found them, then
// the recorded frames one by one with their input.
#include <memory>

#include "engine/time/FrameLoop.h"
#include "game/replay/BattleWatch.h"
#include "game/replay/Replay.h"

namespace game::replay {

class ReplayPlayer {
public:
    // Frames the menu has to open and settle before a battle entered from it.
    static constexpr int kMenuFrames = 60;

    ReplayPlayer(const Replay& replay, engine::Scene& scene, engine::FrameLoop& loop);
    ~ReplayPlayer();
    ReplayPlayer(const ReplayPlayer&) = delete;
    ReplayPlayer& operator=(const ReplayPlayer&) = delete;

    // Builds the game and brings it to the battle's first frame; false when the game cannot start.
    bool Start();
    // Plays the next recorded frame; false once the frames are played or the battle has a result.
    bool Step();
    bool HasResult() const { return done_; }
    const ReplayResult& Result() const { return watch_->Result(); }

private:
    void EnterBattle();

    const Replay& replay_;
    engine::Scene& scene_;
    engine::FrameLoop& loop_;
    std::unique_ptr<BattleWatch> watch_;
    size_t next_ = 0;       // the frame to step next
    size_t nextInput_ = 0;  // its first input
    bool armed_ = false;    // past the frame that opens the menu
    bool done_ = false;
};

}  // namespace game::replay
