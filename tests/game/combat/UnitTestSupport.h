#pragma once
// Unit tiles on the battle board of the board tests: the real unit tile and unit templates from
// the shipped content, opponent tiles on a stand-in boat, and targets whose hits a test reads.
#include <vector>

#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "game/board/BoardFixture.h"
#include "game/board/KingBattle.h"
#include "game/board/KingTemplates.h"
#include "game/board/KingTile.h"
#include "game/combat/ITargetable.h"
#include "game/combat/Projectile.h"
#include "game/combat/Targetables.h"
#include "game/combat/UnitController.h"
#include "game/combat/UnitTemplates.h"
#include "game/combat/UnitTile.h"

namespace unittest {

// A target on the island that records when it was struck and for how much. Targets made together
// form one group, as the units of a tile do.
class Dummy : public engine::Component, public game::ITargetable {
public:
    struct Blow {
        float time, damage;
        bool crit;
    };
    bool playerOwned = false;
    bool onLand = true;
    float size = 0.2f;
    std::vector<Dummy*>* group = nullptr;
    std::vector<Blow> blows;

    bool IsTargetable() const override { return true; }
    bool IsOnLand() const override { return onLand; }
    bool IsKing() const override { return false; }
    engine::Node* transform() const override { return node(); }
    bool IsPlayerOwned() const override { return playerOwned; }
    void Hit(float damage, bool didCrit) override {
        blows.push_back({engine::Time::time(), damage, didCrit});
    }
    bool IsTargetableGroup() const override { return true; }
    float TargetableSize() const override { return size; }
    void TargetableGroup(std::vector<game::ITargetable*>& out) override {
        if (group)
            out.assign(group->begin(), group->end());
        else
            out.assign(1, this);
    }
    void OnDisable() override { game::Targetables::RemoveTargetable(this); }
};

class UnitFixture : public boardtest::BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        game::KingBattle::Reset();
        game::RegisterUnitTemplates(world.scene.Templates());
        game::RegisterProjectileTemplates(world.scene.Templates());
        if (RealKing()) game::RegisterKingTemplates(world.scene.Templates());
        grid->Init();
    }
    void TearDown() override {
        BoardFixture::TearDown();
        game::KingBattle::Reset();
    }
    // The shipped king on its cell instead of the board tests' stand-in.
    virtual bool RealKing() const { return false; }

    // A player unit tile built by dropping its card on a free cell, as the player does.
    game::UnitTile* Place(int cell, const char* card) {
        EXPECT_TRUE(Cell(cell)->AddCard(Card(card))) << card;
        auto* tile = TileOn<game::UnitTile>(cell);
        EXPECT_NE(tile, nullptr) << card;
        return tile;
    }
    // An opponent unit tile on a boat standing at `at`.
    game::UnitTile* Boat(const char* tileTemplate, const char* card, engine::Vec3 at) {
        engine::Node* boat = world.scene.CreateNode("Boat");
        boat->SetPosition(at);
        engine::Node* made = world.scene.Instantiate(tileTemplate, boat);
        auto* tile = made ? made->GetComponent<game::UnitTile>() : nullptr;
        if (!tile) return nullptr;
        tile->SetOwner(false);
        tile->AddCard(Card(card));
        return tile;
    }
    Dummy* MakeDummy(engine::Vec3 at, std::vector<Dummy*>* group = nullptr, bool playerOwned = false) {
        engine::Node* n = world.scene.CreateNode("Dummy");
        n->SetPosition(at);
        auto* d = n->AddComponent<Dummy>();
        d->playerOwned = playerOwned;
        d->group = group;
        if (group) group->push_back(d);
        game::Targetables::AddTargetable(d);
        return d;
    }
    template <typename E>
    static E* Effect(game::UnitTile& tile) {
        for (auto& e : tile.unitEffects)
            if (auto* found = dynamic_cast<E*>(e.get())) return found;
        return nullptr;
    }
    // Steps until every player unit has hopped to its slot.
    void Settle() { world.StepSeconds(0.5f); }
    std::vector<game::Projectile*> Projectiles() { return world.scene.FindComponents<game::Projectile>(); }
};

}  // namespace unittest
