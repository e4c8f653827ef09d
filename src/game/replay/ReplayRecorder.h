#pragma once
// Records every battle the game plays into `replays/` of the save folder: the state StartGame
// found (the save, the generator, the clocks, the screen, the opponent), then each frame's length
// and the pointer, key and back input delivered in it. A battle with a result is written; the
// oldest files beyond kKept go. Without a save folder (tests, the browser) nothing is recorded.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "game/replay/BattleWatch.h"
#include "game/replay/Replay.h"

namespace game::replay {

class ReplayRecorder : public engine::Component {
public:
    static constexpr int kKept = 20;
    static constexpr const char* kFolder = "replays";
    static constexpr const char* kExtension = ".replay";

    // The recorder on its own node of the scene; it follows every battle from then on. Install it
    // before the screens, so it hears each input before they act on it: the tap that starts a
    // battle is not part of the battle.
    static ReplayRecorder* Install(engine::Scene& scene);
    // Records the back action too; call it once the game's back action is set.
    static void RecordBackAction();
    // Drops the battle being recorded: one left without a result (the sim giving up on a stuck
    // battle) would otherwise be written as lost.
    static void AbandonBattle();

    void Awake() override;
    void OnDestroy() override;

    // The last file written (empty before the first).
    const std::filesystem::path& LastFile() const { return lastFile_; }

private:
    void BattleStarting(bool firstStart);
    void AddInput(const ReplayInput& input);
    void FrameEnded();
    void Write();

    std::unique_ptr<Replay> replay_;
    std::unique_ptr<BattleWatch> watch_;
    int64_t firstFrame_ = 0;  // frameCount of frame 0
    std::filesystem::path lastFile_;
};

// A file name from the time the battle ended and its seed: nothing from outside input.
std::string ReplayFileName(uint64_t seed);
// Deletes the oldest replays in the folder beyond `keep`, by name (names start with the time).
void PruneReplays(const std::filesystem::path& folder, int keep);

}  // namespace game::replay
