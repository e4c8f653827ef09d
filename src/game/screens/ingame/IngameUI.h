#pragma once
// The battle panel: the round counter, the game-speed button, both portraits with the opponent
// chosen for this battle, the army balance bar and the restored-army notice. Every action is a
// button a tap reaches; what the panel shows is readable from its labels.
#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Handle.h"
#include "framework/ui/UIElements.h"

namespace engine {
class Animator;
class Button;
class Image;
class Label;
class Node;
class Scene;
}  // namespace engine

namespace game {

class BattleProgressBar;

class IngameUI : public framework::UI_Panel {
public:
    static constexpr const char* kTrainingBot = "Training Bot";
    static constexpr const char* kKingsRound = "King's round";
    // Battles, from the first, fought against the training bot.
    static constexpr int kTrainingLevels = 4;
    static constexpr int kTrainingBotExtraTrophies = 5;
    static constexpr float kRestoreArmySeconds = 4;
    static constexpr float kSpeedPopSeconds = 0.35f;

    engine::Handle<engine::Label> waveCounter;
    engine::Handle<BattleProgressBar> battleProgressBar;
    engine::Handle<engine::Button> speedButton;
    engine::Handle<engine::Image> speedBtnImg;
    engine::Handle<engine::Label> speedText;
    engine::Handle<engine::Animator> restoreArmy;
    engine::Handle<engine::Image> enemyPortrait;
    engine::Handle<engine::Image> playerPortrait;
    engine::Handle<engine::Label> enemyName;
    engine::Handle<engine::Label> enemyTrophies;
    engine::Handle<engine::Label> playerName;

    // The chosen game speed, 1 or 2; the flow applies it on resume and puts it back to 1.
    static int gameSpeed();

    // The portraits' picture names (sprite names of the content), for whoever looks.
    const std::string& PlayerPortraitName() const { return playerPortraitName_; }
    const std::string& EnemyPortraitName() const { return enemyPortraitName_; }

    // "Round i of n" before the last wave, then the king's round: never past n.
    void UpdateWaveCounter(int waveidx, int totalWaves);
    void OnGameStarted();
    void OnGamePaused();
    void ToggleSpeed();
    void ShowRestoreArmyText();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The panel's widgets on its element node.
    static void Build(engine::Scene& scene, engine::Node* element);

private:
    void ShowSpeed();
    void ShowSideColors();
    void ChooseOpponent();

    std::string playerPortraitName_;
    std::string enemyPortraitName_;
    engine::RoutineHandle hideRestoreArmy_;
};

}  // namespace game
