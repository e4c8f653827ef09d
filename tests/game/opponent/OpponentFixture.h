#pragma once
// An opponent in a test world: the shipped cards and kings, the real "Boat" and "EnemyManager"
// templates, and stand-in unit and buff tiles under the shipped tile names (the real ones are
// built elsewhere). One physics step per frame.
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

// A unit tile whose every card brings `unitsPerCard` units (child nodes); tests kill them at will.
class StandInUnitTile : public BoardTile, public game::IBoatUnitTile {
public:
    TileType tileType() const override { return TileType::Unit; }
    void StartLookedAt() override { ++looks; }
    void StopLookedAt() override { ++stops; }
    void UpdateTileVisuals(const CardData&) override {}
    bool AddCard(const CardData& card) override {
        if (!BoardTile::AddCard(card)) return false;
        for (int i = 0; i < unitsPerCard; ++i) units.push_back(node()->scene()->CreateNode("Unit", node()));
        return true;
    }
    void MakeLandfall() override {
        BoardTile::MakeLandfall();
        ++landfalls;
    }
    std::vector<engine::Node*> BoatUnits() const override { return units; }
    void SetGroupPos(engine::Vec3 position) override { groupPos = position; }

    void KillAll() {
        for (engine::Node* unit : units) node()->scene()->Destroy(unit);
        units.clear();
    }

    static inline int unitsPerCard = 3;
    std::vector<engine::Node*> units;
    int looks = 0, stops = 0, landfalls = 0;
    engine::Vec3 groupPos;
};

// A buff tile that records the boats it strengthens.
class StandInBuffTile : public BoardTile, public game::IUnitTileBuff {
public:
    TileType tileType() const override { return TileType::Buff; }
    void StartLookedAt() override {}
    void StopLookedAt() override {}
    void UpdateTileVisuals(const CardData&) override {}
    bool Affects(const CardData& card) const override { return card.cardId.name == "Archers"; }
    float GetRotationsRequiredToTrigger() const override { return rotationsRequired; }
    void TriggerUnitTileBuff(BoardTile& unitTile, bool feedback) override {
        buffed.push_back(&unitTile);
        EXPECT_FALSE(feedback);
    }

    static inline float rotationsRequired = 4;
    std::vector<BoardTile*> buffed;
};

inline void RegisterStandIns(engine::TemplateLibrary& library) {
    for (const char* name : {"Tiles/Archers", "Tiles/Peasants"})
        library.Register(name, [](engine::Scene& scene, engine::Node* parent) {
            engine::Node* n = scene.CreateNode("Tile", parent);
            n->AddComponent<StandInUnitTile>();
            return n;
        });
    for (const char* name : {"Tiles/Farm", "Tiles/Blacksmith"})
        library.Register(name, [](engine::Scene& scene, engine::Node* parent) {
            engine::Node* n = scene.CreateNode("Buff", parent);
            n->AddComponent<StandInBuffTile>();
            return n;
        });
}

class OpponentFixture : public ::testing::Test {
protected:
    OpponentFixture() : world(TestWorld::kSeed, 0.02f) {}

    void SetUp() override {
        engine::Resources::SetDataFolder(std::filesystem::path(SPINWARD_SOURCE_DIR) / "data");
        game::ForgetContent();
        game::UseStore(std::make_shared<engine::MemoryStore>());
        framework::ClearRecordings();
        game::Targetables::Clear();
        game::KingBattle::Reset();
        game::EnemyFlow::Reset();
        // The battle loop runs only where a test asks for it.
        game::KingBattle::isPlaying = [this] { return playing; };
        game::KingBattle::gameOver = [this](bool didWin) { gameOvers.push_back(didWin); };
        game::EnemyFlow::giveCard = [this] { giveCardTimes.push_back(engine::Time::unscaledTime()); };
        StandInUnitTile::unitsPerCard = 3;
        StandInBuffTile::rotationsRequired = 4;
        game::RegisterOpponentTemplates(world.scene.Templates());
        RegisterStandIns(world.scene.Templates());
        engine::Node* node = world.scene.Instantiate(game::kEnemyManagerTemplate);
        ASSERT_NE(node, nullptr);
        manager = node->GetComponent<game::EnemyManager>();
        ASSERT_NE(manager, nullptr);
        manager->kingId = game::KingId{"Warden"};
        world.StepFrames(1);
    }

    void TearDown() override {
        game::KingBattle::Reset();
        game::EnemyFlow::Reset();
        game::KingTile::playerKingTile = nullptr;
        game::Targetables::Clear();
        game::UseStore(nullptr);
    }

    static CardData Card(const std::string& name) { return CardData{CardId{name}, 0}; }
    static game::GridCell Cell(std::vector<std::string> names, int rotations = 0) {
        game::GridCell cell;
        cell.rotations = rotations;
        for (const std::string& n : names) cell.cards.push_back(Card(n));
        return cell;
    }
    static StandInUnitTile* UnitsOf(game::EnemyBoat* boat) {
        return dynamic_cast<StandInUnitTile*>(boat->boardTile.Get());
    }

    TestWorld world;
    game::EnemyManager* manager = nullptr;
    bool playing = false;
    std::vector<bool> gameOvers;
    std::vector<float> giveCardTimes;
};

}  // namespace opponenttest
