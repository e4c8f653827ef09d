#pragma once
// The result of a battle: victory or defeat, the coins and trophies it paid, and Continue, which
// leads to the new king (when this result unlocked one) or back to the menu. The payout happens
// when the popup opens, once per battle: opening it again for the same result pays nothing more.
#include <string>
#include <vector>

#include "engine/scene/Handle.h"
#include "framework/ui/UIElements.h"

namespace engine {
class Button;
class Label;
class Node;
class Scene;
}  // namespace engine

namespace game {

class GameOverPopup : public framework::UI_Popup {
public:
    static constexpr int kWinTrophies = 5;
    static constexpr int kLossTrophies = -4;
    // Coins of a win: a whole number in [kMinWinCoins, kMaxWinCoins).
    static constexpr int kMinWinCoins = 200;
    static constexpr int kMaxWinCoins = 350;
    static constexpr const char* kVictorySound = "VictoryGameOver";
    static constexpr const char* kDefeatSound = "BattleDefeat";
    static constexpr const char* kVictoryState = "VictoryIntro";

    engine::Handle<engine::Label> title;
    engine::Handle<engine::Label> trophyCounter;
    engine::Handle<engine::Label> coinReward;
    engine::Handle<engine::Node> winBanner;
    engine::Handle<engine::Node> loseBanner;
    std::vector<engine::Handle<engine::Node>> winElements;
    engine::Handle<engine::Button> continueButton;
    // This result unlocked a king.
    bool unlockKing = false;

    // What the player sees of the result.
    bool Won() const { return won_; }
    int CoinsPaid() const { return coins_; }
    int TrophiesChange() const { return trophies_; }
    const std::string& UnlockedKing() const { return unlockedKing_; }

    void ClickedContinue();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    static void Build(engine::Scene& scene, engine::Node* element);

private:
    void PayOut();

    bool paid_ = false;
    bool won_ = false;
    int coins_ = 0;
    int trophies_ = 0;
    std::string unlockedKing_;
};

}  // namespace game
