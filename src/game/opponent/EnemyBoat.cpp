/*
 * Carries an enemy tile to the island: loading builds the tile from cards and fits a hull to its
 * units, then each physics step moves the boat towards the manager's node until it is close enough
 * to land. Landing hands control to the tile and stops the sailing. The physics step also watches
 * for a tile whose units or king are gone, and removes the boat after a delay. Enabled boats keep
 * themselves listed in enemyBoats.
 */
#include "game/opponent/EnemyBoat.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/KinematicBody.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "framework/routines/RoutineHelper.h"
#include "game/board/BoardTile.h"
#include "game/board/KingTile.h"
#include "game/combat/UnitController.h"
#include "game/combat/UnitTile.h"
#include "game/content/CardAsset.h"
#include "game/opponent/EnemyManager.h"

namespace game {

void EnemyBoat::OnEnable() {
    enemyBoats.push_back(this);
}

void EnemyBoat::OnDisable() {
    enemyBoats.erase(std::remove(enemyBoats.begin(), enemyBoats.end(), this), enemyBoats.end());
}

// Call once per boat: both height lifts add to the current position, so a second call would raise
// boat and tile again.
void EnemyBoat::Load(const std::vector<CardData>& cards, int lookedAtTimes) {
    engine::Scene* scene = node()->scene();
    // A tile that is already set is kept. Otherwise the first card alone picks the template, and
    // all cards then join that one tile.
    if (!boardTile && !cards.empty()) {
        const CardAsset* asset = cards[0].cardId.value();
        engine::Node* tileNode =
            asset ? scene->Templates().Instantiate(*scene, asset->boardTile, node()) : nullptr;
        boardTile = tileNode ? tileNode->GetComponent<BoardTile>() : nullptr;
        if (!boardTile) {
            engine::Log::Error("Could not create the boat's tile \"" +
                               (asset ? asset->boardTile : cards[0].cardId.name) + "\"");
            // An instance without a BoardTile would stay behind as a child of the boat.
            if (tileNode) scene->DestroyNow(tileNode);
        }
    }
    if (boatObj) boatObj->SetActive(true);
    if (boatObjLarge) boatObjLarge->SetActive(false);
    BoardTile* tile = boardTile.Get();
    if (tile) {
        tile->SetOwner(false);
        engine::Node* tileNode = tile->node();
        tileNode->SetPosition(tileNode->Position() + engine::Vec3{0, kTileLift, 0});
        for (const CardData& card : cards) tile->AddCard(card);
    }
    node()->SetPosition(node()->Position() + engine::Vec3{0, EnemyManager::kBoatHeight, 0});
    // Without a tile the boat still gets its small hull and its height.
    if (!tile) return;
    // Replays earlier looks as complete pairs, after the cards are in.
    for (int i = 0; i < lookedAtTimes; ++i) {
        tile->StartLookedAt();
        tile->StopLookedAt();
    }
    auto* group = dynamic_cast<UnitTile*>(tile);
    if (!group) return;
    const std::vector<UnitController*> units = group->LiveUnits();
    // Exactly kLargeHullUnits units already take the large hull.
    const bool small = static_cast<int>(units.size()) < kLargeHullUnits;
    if (boatObj) boatObj->SetActive(small);
    if (boatObjLarge) boatObjLarge->SetActive(!small);
    for (UnitController* unit : units)
        unit->node()->SetPosition(node()->TransformPoint(GetUnitPosOnBoat(small)));
}

engine::Vec3 EnemyBoat::GetUnitPosOnBoat(bool isSmallBoat) const {
    const engine::Vec2 size = isSmallBoat ? boatSize : bigBoatSize;
    const engine::Vec3 center = isSmallBoat ? boatCenter : bigBoatCenter;
    // Sizes are full extents, hence the half: a size.x of 2 gives x from -1 to 1. The size's y
    // runs along the boat's z.
    const float x = engine::Random::Range(-size.x, size.x) * 0.5f;
    const float z = engine::Random::Range(-size.y, size.y) * 0.5f;
    return center + engine::Vec3{x, 0, z};
}

void EnemyBoat::FixedUpdate() {
    BoardTile* tile = boardTile.Get();
    // Checked before the move state, so a boat that has landed is still removed.
    if (tile) {
        if (auto* group = dynamic_cast<UnitTile*>(tile); group && group->UnitCount() == 0) {
            ScheduleRemoval();
            return;
        }
        if (KingTile* king = tile->AsKingTile(); king && king->IsDead()) {
            node()->scene()->DestroyNow(tile->node());
            ScheduleRemoval();
            return;
        }
    }
    if (moveState != MoveState::MoveToCenter) return;
    EnemyManager* manager = enemyManager.Get();
    if (!manager) return;
    const engine::Vec3 here = rb ? rb->Position() : node()->Position();
    const engine::Vec3 centre = manager->node()->Position();
    // Height is left out, so the boat's lift doesn't count towards the landing distance.
    const engine::Vec3 flat{here.x - centre.x, 0, here.z - centre.z};
    if (flat.Length() < circleDistance) {
        MakeLandfall();
        return;
    }
    const engine::Vec3 target{centre.x, centre.y + EnemyManager::kBoatHeight, centre.z};
    // A moveSpeed of 2 with a 0.02 s step advances 0.04.
    const engine::Vec3 next =
        engine::Vec3::MoveTowards(here, target, moveSpeed * engine::Time::fixedDeltaTime());
    if (rb)
        rb->MovePosition(next);
    else
        node()->SetPosition(next);
}

void EnemyBoat::MakeLandfall() {
    if (BoardTile* tile = boardTile.Get()) {
        // The group gets its position before its landfall starts.
        if (auto* group = dynamic_cast<UnitTile*>(tile)) group->SetGroupPos(node()->Position());
        tile->MakeLandfall();
    }
    moveState = MoveState::GoOnLand;
}

void EnemyBoat::ScheduleRemoval() {
    // FixedUpdate may ask again on each step of the delay; only the first request counts.
    if (removalScheduled_) return;
    removalScheduled_ = true;
    // The boat may be gone before the delay ends, so the callback holds a handle, not a bare
    // pointer.
    const engine::Handle<EnemyBoat> self(this);
    framework::RoutineHelper::DelayedCall(kRemoveDelay, [self] {
        if (EnemyBoat* boat = self.Get()) boat->node()->scene()->Destroy(boat->node());
    });
}

}  // namespace game
