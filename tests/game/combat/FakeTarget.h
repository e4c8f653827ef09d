/*
 * Lets a combat test decide how a target answers the questions put to it, and keeps the damage of
 * each blow in the order the blows came.
 */
#pragma once
// A target whose answers a test sets, counting the blows it takes.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "game/combat/ITargetable.h"

namespace testing_support {

class FakeTarget : public engine::Component, public game::ITargetable {
public:
    bool playerOwned = false;
    bool onLand = true;
    bool king = false;
    bool group = true;
    std::vector<float> hits;

    bool IsTargetable() const override { return true; }
    bool IsOnLand() const override { return onLand; }
    bool IsKing() const override { return king; }
    engine::Node* transform() const override { return node(); }
    bool IsPlayerOwned() const override { return playerOwned; }
    // The crit flag is dropped; a test that needs it has to use a target that records it.
    void Hit(float damage, bool) override { hits.push_back(damage); }
    // Set apart from king, so a test can combine the two answers freely.
    bool IsTargetableGroup() const override { return group; }
    float TargetableSize() const override { return 0.2f; }
    void TargetableGroup(std::vector<game::ITargetable*>& out) override { out.assign(1, this); }
};

}  // namespace testing_support
