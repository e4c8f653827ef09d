/*
 * Gives combat tests something to strike and a known starting state. A target is a scene component
 * that never dies: the code under test finds it through the registry or is handed it, and a test
 * reads the public fields that Hit filled. The fixture works on static state shared by the whole
 * process, so it clears that state both before and after a test. A derived fixture that overrides
 * SetUp or TearDown has to call the base versions itself.
 */
#pragma once
// Helpers of the combat tests: a stand-in target of either side that may walk at a steady velocity
// and records the blows it takes, and a fixture base over the shipped content with clean
// registries and recorders.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/storage/MemoryStore.h"
#include "engine/time/Time.h"
#include "framework/services/Recordings.h"
#include "game/board/KingBattle.h"
#include "game/combat/ITargetable.h"
#include "game/combat/Targetables.h"
#include "game/content/ContentCheck.h"
#include "game/save/SaveLocation.h"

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

    // Scaling by the frame's delta time makes velocity a speed in units per second, whatever the
    // frame length.
    void Update() override { node()->SetPosition(node()->Position() + velocity * engine::Time::deltaTime()); }

    bool IsTargetable() const override { return true; }
    bool IsOnLand() const override { return onLand; }
    bool IsKing() const override { return king; }
    engine::Node* transform() const override { return node(); }
    bool IsPlayerOwned() const override { return playerOwned; }
    // There is no health to run out, so blows go on being recorded. The list keeps each amount in
    // order, while lastCrit remembers just the latest blow.
    void Hit(float damage, bool didCrit) override {
        ++hits;
        damageTaken += damage;
        blows.push_back(damage);
        lastCrit = didCrit;
    }
    bool IsTargetableGroup() const override { return !king; }
    float TargetableSize() const override { return 0.5f; }
    // Replaces whatever the list held, so the group is exactly this one target.
    void TargetableGroup(std::vector<ITargetable*>& out) override { out.assign(1, this); }
};

class ShippedContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::SetDataFolder(std::filesystem::path(SPINWARD_SOURCE_DIR) / "data");
        game::ForgetContent();
        game::UseStore(std::make_shared<engine::MemoryStore>());
        framework::ClearRecordings();
        game::Targetables::Clear();
        game::KingBattle::Reset();
    }
    // Runs before the members of a derived fixture are destroyed, so the registry is emptied while
    // a test's world still exists.
    void TearDown() override {
        game::Targetables::Clear();
        game::KingBattle::Reset();
        game::UseStore(nullptr);
    }
};

}  // namespace combattest
