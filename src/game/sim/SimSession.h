#pragma once
// The whole game headless, as the window runs it: the canvas with every screen, the battle scene,
// the stage with its camera, on a phone-sized screen, a fixed frame delta and one seeded
// generator; the bot plays it battle after battle, each running to its result and back to the
// menu (GoToMenu, then the next StartGame), so the save evolves as a player's would.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/time/FrameLoop.h"
#include "game/sim/SimReport.h"

namespace game::sim {

class Bot;
class MenuWalker;

class SimSession {
public:
    // A player's frame at the game's 60 frames per second would do too; 30 keeps runs quick and
    // still gives every physics step its own 0.02 s.
    static constexpr float kFrameDelta = 1.0f / 30.0f;
    // A battle that has no result within two hours of game time is stuck.
    static constexpr double kStuckGameSeconds = 2 * 3600;
    // Nor may it stand still for longer than that in real time (a screen nobody gets past).
    static constexpr double kStuckUnscaledSeconds = 3 * 3600;
    // Nor may it take longer than this on the wall clock: a battle plays in seconds, even under
    // the sanitizers, so one that takes minutes is doing work without end.
    static constexpr double kStuckWallSeconds = 300;

    // Seeds the generator and resets the clocks, the input and the game's battle-wide state; the
    // save must be open already (OpenGameSave or a store of the caller's).
    explicit SimSession(uint64_t seed);
    ~SimSession();
    SimSession(const SimSession&) = delete;
    SimSession& operator=(const SimSession&) = delete;

    // Builds the game; false when it cannot start (the content lacks the manager).
    bool Start();
    // Plays until the battle under way, or the next one the bot starts, has a result and the game
    // is back at the menu; a battle without a result in time is reported stuck.
    BattleRecord PlayBattle();

    // The limits in force (tests shorten them).
    double stuckGameSeconds = kStuckGameSeconds;
    double stuckUnscaledSeconds = kStuckUnscaledSeconds;
    double stuckWallSeconds = kStuckWallSeconds;

    // Told now and then during a battle: waves beaten and the battle's waves.
    std::function<void(int waves, int totalWaves)> onProgress;
    int progressFrames = 300;  // how often, in frames

    engine::Scene& scene() { return scene_; }
    Bot* bot() { return bot_.get(); }
    MenuWalker* menu() { return menu_.get(); }
    uint64_t seed() const { return seed_; }
    // One frame: the bot's look and touch, then the game's frame.
    void Step();

private:
    uint64_t seed_;
    engine::Log::Capture log_;
    engine::Scene scene_;
    engine::FrameLoop loop_{scene_};
    std::unique_ptr<Bot> bot_;
    std::unique_ptr<MenuWalker> menu_;
};

// The save as the battles left it.
SaveState ReadSave();

}  // namespace game::sim
