#pragma once
// The battle board with the real buff tile templates and spell effects. Unit tiles are the
// fixture's stand-ins ("Tiles/Archers", "Tiles/Peasants"); what buffs and spells give them is
// recorded through the unit tile link.
#include <map>

#include "engine/time/Time.h"
#include "game/board/BoardFixture.h"
#include "game/board/BuffTemplates.h"
#include "game/board/BuffTile.h"
#include "game/board/UnitTileLink.h"
#include "game/combat/AttackTile.h"
#include "game/combat/DamageDealing.h"

namespace bufftest {

struct UnitStats {
    int units = 0;
    std::vector<float> unitTimes;  // game time of each unit added
    float attackSpeed = 1, damage = 1, health = 1;
};

class BuffFixture : public boardtest::BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        game::RegisterBuffTemplates(world.scene.Templates());
        game::UnitTileLink::current = {
            .addUnit =
                [this](game::BoardTile& t) {
                    ++stats[&t].units;
                    stats[&t].unitTimes.push_back(engine::Time::time());
                },
            .increaseAttackSpeed = [this](game::BoardTile& t, float m) { stats[&t].attackSpeed += m; },
            .increaseDamage = [this](game::BoardTile& t, float m) { stats[&t].damage += m; },
            .increaseMaxHealth = [this](game::BoardTile& t, float m) { stats[&t].health += m; },
            .extraBuffs = [this](game::BoardTile& t) { return extraBuffs.count(&t) ? extraBuffs[&t] : 0; },
        };
        RegisterMore();
        grid->Init();
        world.StepFrames(1);
        framework::ClearRecordings();
    }
    // Templates a test needs beyond the buff tiles, registered before the board is set up.
    virtual void RegisterMore() {}

    void TearDown() override {
        game::UnitTileLink::current = {};
        game::AttackTile::critSources = nullptr;
        game::DamageDealing::unitBlowSources = {};
        BoardFixture::TearDown();
    }

    // Builds the card's tile on the free cell i, as the player does.
    game::BoardTile* Place(int i, const std::string& card) {
        EXPECT_TRUE(Cell(i)->AddCard(Card(card))) << card << " on cell " << i;
        return TileOn(i);
    }
    game::BuffTile* Buff(int i) const { return TileOn<game::BuffTile>(i); }
    // Index in board order of cell i's neighbour n.
    int Neighbour(int i, size_t n) const {
        const game::GridElement* cell = Cell(i)->neighbors[n].Get();
        for (size_t k = 0; k < grid->elements.size(); ++k)
            if (grid->elements[k].Get() == cell) return static_cast<int>(k);
        return -1;
    }
    // The first free neighbour of cell i in neighbour order, or -1.
    int FreeNeighbour(int i) const {
        for (size_t n = 0; n < Cell(i)->neighbors.size(); ++n) {
            const int j = Neighbour(i, n);
            if (j >= 0 && TileOn(j)->tileType() == game::TileType::Empty) return j;
        }
        return -1;
    }
    bool IsNeighbour(int i, int j) const {
        for (size_t n = 0; n < Cell(i)->neighbors.size(); ++n)
            if (Neighbour(i, n) == j) return true;
        return false;
    }

    std::map<game::BoardTile*, UnitStats> stats;
    std::map<game::BoardTile*, int> extraBuffs;
};

}  // namespace bufftest
