#pragma once
// A boat carries one opponent tile (a unit tile, or the opponent king's tile on the last wave) from
// where the enemy manager launched it towards the island. Close enough, it makes the tile's units
// leap ashore, then waits at the shore; once its units are all dead (or its king is) it removes
// itself. The live boats tell the manager whether a wave is over.
#include <vector>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/content/CardId.h"

namespace engine {
class KinematicBody;
class Node;
}  // namespace engine

namespace game {

class BoardTile;
class EnemyManager;
class HealthbarCanvas;

class EnemyBoat : public engine::Component {
public:
    enum class MoveState { Idle = 0, MoveToCenter = 1, GoOnLand = 2 };

    // Seconds from the last unit's (or the king's) death to the boat's removal.
    static constexpr float kRemoveDelay = 1.0f;
    static constexpr float kTileLift = 0.6f;
    // Units from this many on sail in the large hull.
    static constexpr int kLargeHullUnits = 16;

    // Live boats, in order of enabling.
    static inline std::vector<EnemyBoat*> enemyBoats;

    engine::Handle<EnemyManager> enemyManager;
    engine::Handle<BoardTile> boardTile;  // created on load unless preset
    engine::Handle<engine::KinematicBody> rb;
    float moveSpeed = 5;  // units per second
    engine::Handle<HealthbarCanvas> healtBar;
    engine::Handle<engine::Node> boatObj;
    engine::Handle<engine::Node> boatObjLarge;
    engine::Vec2 boatSize{2, 2};
    engine::Vec3 boatCenter;
    engine::Vec2 bigBoatSize{2, 2};
    engine::Vec3 bigBoatCenter;
    MoveState moveState = MoveState::MoveToCenter;
    // Horizontal distance from the manager at which the boat lands.
    float circleDistance = 8.5f;

    // Right after creation: builds and fills the tile, pre-charges it `lookedAtTimes` looks and
    // puts its units on deck.
    void Load(const std::vector<CardData>& cards, int lookedAtTimes);
    // A random deck position (local to the boat).
    engine::Vec3 GetUnitPosOnBoat(bool isSmallBoat) const;

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    void ScheduleRemoval();
    void MakeLandfall();
    bool removalScheduled_ = false;
};

}  // namespace game
