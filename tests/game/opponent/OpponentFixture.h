#pragma once
// An opponent beside the battle board of the unit tests: the shipped cards and kings, the real
// "Boat", "EnemyManager" and unit tile templates, and stand-in buff tiles under the shipped buff
// tile names. One physics step per frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/storage/MemoryStore.h"
#include "engine/time/Time.h"
#include "framework/services/Recordings.h"
#include "game/board/BoardTile.h"
#include "game/board/KingBattle.h"
#include "game/board/KingTile.h"
#include "game/combat/Targetables.h"
#include "game/combat/UnitTestSupport.h"
#include "game/content/ContentCheck.h"
#include "game/opponent/BoatTiles.h"
#include "game/opponent/EnemyBoat.h"
#include "game/opponent/EnemyFlow.h"
#include "game/opponent/EnemyManager.h"
#include "game/opponent/OpponentTemplates.h"
#include "game/save/PlayerData.h"
#include "game/save/SaveLocation.h"
#include "support/TestWorld.h"

namespace opponenttest {

using game::BoardTile;
using game::CardData;
using game::CardId;
using game::TileType;

// A buff tile that records the boats it strengthens.
class StandInBuffTile : public BoardTile, public game::IUnitTileBuff {
public:
    TileType tileType() const override { return TileType::Buff; }
    void StartLookedAt() override {}
    void StopLookedAt() override {}
    void UpdateTileVisuals(const CardData&) override {}
    bool Affects(const CardData& card) const override { return card.cardId.name == "Archers"; }
    float GetRotationsRequiredToTrigger() const override { return rotationsRequired; }
    // The same tile buffed twice appears twice, in trigger order. The pointers are not owned, so
    // compare them rather than follow them once a boat may be gone.
    void TriggerUnitTileBuff(BoardTile& unitTile, bool feedback) override {
        buffed.push_back(&unitTile);
        EXPECT_FALSE(feedback);
    }

    // Static so that a test can change it before any tile exists; SetUp puts it back to 4.
    static inline float rotationsRequired = 4;
    std::vector<BoardTile*> buffed;
};

inline void RegisterBuffStandIns(engine::TemplateLibrary& library) {
    for (const char* name : {"Tiles/Farm", "Tiles/Blacksmith"})
        library.Register(name, [](engine::Scene& scene, engine::Node* parent) {
            engine::Node* n = scene.CreateNode("Buff", parent);
            n->AddComponent<StandInBuffTile>();
            return n;
        });
}

class OpponentFixture : public unittest::UnitFixture {
protected:
    void SetUp() override {
        UnitFixture::SetUp();
        // Comes before giveCard is assigned below, so the reset cannot drop this fixture's own
        // hook.
        game::EnemyFlow::Reset();
        // The battle loop runs only where a test asks for it.
        game::KingBattle::isPlaying = [this] { return playing; };
        // The hooks capture this, so they may be called only while this fixture is alive.
        game::KingBattle::gameOver = [this](bool didWin) { gameOvers.push_back(didWin); };
        game::EnemyFlow::giveCard = [this] { giveCardTimes.push_back(engine::Time::unscaledTime()); };
        StandInBuffTile::rotationsRequired = 4;
        game::RegisterOpponentTemplates(world.scene.Templates());
        RegisterBuffStandIns(world.scene.Templates());
        engine::Node* node = world.scene.Instantiate(game::kEnemyManagerTemplate);
        // A fatal failure in SetUp makes gtest skip the test body, so tests can use manager
        // without a null check.
        ASSERT_NE(node, nullptr);
        manager = node->GetComponent<game::EnemyManager>();
        ASSERT_NE(manager, nullptr);
        manager->kingId = game::KingId{"Warden"};
        // The tests' own pacing, so tuning the shipped campaign leaves them standing.
        manager->totalWavesList = {5, 8, 12, 14, 15, 15, 16, 16, 16};
        manager->startBoatSpawnDelay = 2;
        // Steps only after the settings are written, so whatever the manager does in its first
        // frame already sees them.
        world.StepFrames(1);
    }

    void TearDown() override {
        game::EnemyFlow::Reset();
        // The pointer is static and would otherwise carry this test's tile into the next one.
        game::KingTile::playerKingTile = nullptr;
        UnitFixture::TearDown();
    }

    static game::GridCell Cell(std::vector<std::string> names, int rotations = 0) {
        game::GridCell cell;
        cell.rotations = rotations;
        for (const std::string& n : names) cell.cards.push_back(Card(n));
        return cell;
    }
    // Gives null when the boat carries another kind of tile, such as a StandInBuffTile; the boat
    // itself must not be null.
    static game::UnitTile* UnitsOf(game::EnemyBoat* boat) {
        return dynamic_cast<game::UnitTile*>(boat->boardTile.Get());
    }
    static void KillAll(game::UnitTile& tile) {
        for (game::UnitController* unit : tile.LiveUnits()) unit->Hit(1000, false);
    }

    game::EnemyManager* manager = nullptr;
    bool playing = false;
    std::vector<bool> gameOvers;
    std::vector<float> giveCardTimes;
};

}  // namespace opponenttest
