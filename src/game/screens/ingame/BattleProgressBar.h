#pragma once
// The army balance bar of the battle panel: the player's fill from the left, the opponent's from
// the right, and a marker where they meet. Each side counts its live targets against the most it
// had since the last reset, so the bar shows which army has lost more of itself.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace game {

class BattleProgressBar : public engine::Component {
public:
    engine::Handle<engine::Image> playerFill;
    engine::Handle<engine::Image> enemyFill;
    // Anchored at the bar's left edge, moved along it.
    engine::Handle<engine::RectTransform> battleIcon;
    // Fill change per second of game time.
    float smoothingSpeed = 2;
    int maxPlayerUnits = 10;
    int maxEnemyUnits = 10;

    // The start of a wave's play: both maxima forgotten, the bar balanced.
    void OnGameResumed();
    // The player's share the fills move toward (0.5 while neither side was seen).
    float Target(int playerUnits, int enemyUnits);

    void OnEnable() override;
    void Update() override;

private:
    float Width() const;
};

}  // namespace game
