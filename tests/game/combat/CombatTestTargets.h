#pragma once
// A stand-in target for combat tests: a scene object of either side that may walk at a steady
// velocity and records the blows it takes.
#include <vector>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "game/combat/ITargetable.h"

namespace combattest {

class StandInTarget : public engine::Component, public game::ITargetable {
public:
    engine::Vec3 velocity;
    bool playerOwned = false;
    bool onLand = true;
    bool king = false;
    int hits = 0;
    float damageTaken = 0;
    std::vector<float> blows;
    bool lastCrit = false;

    void Update() override { node()->SetPosition(node()->Position() + velocity * engine::Time::deltaTime()); }

    bool IsTargetable() const override { return true; }
    bool IsOnLand() const override { return onLand; }
    bool IsKing() const override { return king; }
    engine::Node* transform() const override { return node(); }
    bool IsPlayerOwned() const override { return playerOwned; }
    void Hit(float damage, bool didCrit) override {
        ++hits;
        damageTaken += damage;
        blows.push_back(damage);
        lastCrit = didCrit;
    }
    bool IsTargetableGroup() const override { return !king; }
    float TargetableSize() const override { return 0.5f; }
    std::vector<ITargetable*> TargetableGroup() override { return {this}; }
};

}  // namespace combattest
