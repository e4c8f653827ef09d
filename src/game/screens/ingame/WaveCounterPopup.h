#pragma once
// The banner popup of a battle: the battle's goal before the opening hand, each completed wave, and
// how far off the opponent's king is. The goal and the king banners close themselves; the
// wave-complete banner stays until the card gift replaces it. Taps pass through the banners.
#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Handle.h"
#include "framework/ui/UIElements.h"

namespace engine {
class Animator;
class Image;
class Label;
class Node;
class Scene;
}  // namespace engine

namespace game {

class WaveCounterPopup : public framework::UI_Popup {
public:
    enum class Banner { None, LevelGoal, KingArrives, WaveComplete };

    static constexpr float waitForGoalText = 3.33f;
    static constexpr float waitKingArrivesText = 3.0f;
    static constexpr const char* kWaveCompleteSound = "WaveComplete";
    static constexpr const char* kKingIsComing = "KING IS COMING !!";

    engine::Handle<engine::Image> kingIcon;
    engine::Handle<engine::Image> border;
    // The king-arrives text.
    engine::Handle<engine::Label> waveCounter;
    engine::Handle<engine::Label> goalText;
    engine::Handle<engine::Animator> levelGoal;
    engine::Handle<engine::Animator> kingArrives;
    engine::Handle<engine::Animator> waveComplete;

    void ShowLevelGoal();
    void ShowKingArrives();
    void ShowWaveComplete();

    // The banner on show (None while the popup is closed).
    Banner Showing() const;
    // The text of the banner on show.
    std::string Text() const;

    // The king-arrives text for wave index `waveIdx` of `totalWaves`.
    static std::string KingArrivesText(int waveIdx, int totalWaves);

    // Opens the popup with the wave-complete banner (the opponent's way to show it).
    static void OpenWaveComplete();

    void OnDestroy() override;

    static void Build(engine::Scene& scene, engine::Node* element);

private:
    void Show(engine::Animator* banner);

    engine::RoutineHandle closeTimer_;
};

}  // namespace game
