#pragma once
// A battle board in a test world: the real "Board" template from the shipped Board.json, the
// shipped card catalogue plus cards of the test's own, and stand-in tiles under the shipped tile
// template names (the real unit, buff, attack and king tiles are built elsewhere).
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/storage/MemoryStore.h"
#include "framework/services/Recordings.h"
#include "game/board/BoardKing.h"
#include "game/board/BoardTalents.h"
#include "game/board/BoardTemplates.h"
#include "game/board/BoardTile.h"
#include "game/board/Grid.h"
#include "game/board/GridElement.h"
#include "game/board/KingBattle.h"
#include "game/board/KingRotator.h"
#include "game/board/SpellEffectBase.h"
#include "game/combat/Targetables.h"
#include "game/content/CardAsset.h"
#include "game/content/CardAssets.h"
#include "game/content/ContentCheck.h"
#include "game/save/PlayerData.h"
#include "game/save/SaveLocation.h"
#include "support/TestWorld.h"

namespace boardtest {

using game::BoardTile;
using game::CardData;
using game::CardId;
using game::TileType;

// A tile that counts its looks and records at which look it fired.
class LookTile : public BoardTile {
public:
    LookTile(TileType type, int required, framework::HapticPreset preset) : type_(type), preset_(preset) {
        triggerPointsRequired = required;
    }
    TileType tileType() const override { return type_; }
    void StartLookedAt() override {
        // Counted before the progress runs, so the first look is number 1 and fires holds the
        // numbers of the looks that fired, such as 3 for the third.
        ++looks;
        if (RunTriggerProgress(preset_)) fires.push_back(looks);
    }
    void StopLookedAt() override { ++stops; }
    void UpdateTileVisuals(const CardData&) override { ++visualUpdates; }
    void TriggerBuffs() override { ++buffTriggers; }

    int looks = 0, stops = 0, visualUpdates = 0, buffTriggers = 0;
    std::vector<int> fires;

private:
    TileType type_;
    framework::HapticPreset preset_;
};

// The player's king: brakes its rotator on every look, as the king tile does.
class StandInKing : public BoardTile, public game::BoardKing {
public:
    TileType tileType() const override { return TileType::King; }
    void StartLookedAt() override {}
    void StopLookedAt() override {}
    void UpdateTileVisuals(const CardData&) override {}

    float BaseTriggerPoints() const override { return triggerPoints; }
    void TriggeredTile() override {
        ++looksSeen;
        // An enraged king keeps its speed. The null check lets a king built without a rotator
        // still count looks.
        if (!enraged && rotator) rotator->ReduceMaxSpeed();
    }
    void ChillOut() override { ++chillOuts; }
    int KingTileLevel() const override { return tileLevel; }
    float BaseRotationSpeed() const override { return baseRotationSpeed; }
    float RotationSpeedPrLevel() const override { return 15; }
    float BaseAccelerationSpeed() const override { return baseAccelerationSpeed; }
    float AccelerationSpeedPrlevel() const override { return 0; }
    float RotationSpeedMultiplier() const override { return 1; }
    float RageKingDamage() const override { return 20; }
    bool IsOpponentKingUnitOnTop() const override { return opponentOnTop; }

    game::KingRotator* rotator = nullptr;
    float triggerPoints = 1;
    float baseRotationSpeed = 900;  // 18 degrees per physics step
    float baseAccelerationSpeed = 1000;
    bool enraged = false;
    bool opponentOnTop = false;
    int looksSeen = 0, chillOuts = 0;
};

// Each template builds a tile node with a Model child, the part that feedback scales and flashes.
// The inner factories take their values by copy because the library keeps them after this function
// returns; only the helper itself holds the library by reference.
inline void RegisterStandIns(engine::TemplateLibrary& library) {
    auto lookTile = [&library](const char* name, TileType type, int required,
                               framework::HapticPreset preset) {
        library.Register(name, [type, required, preset](engine::Scene& scene, engine::Node* parent) {
            engine::Node* n = scene.CreateNode("Tile", parent);
            auto* tile = n->AddComponent<LookTile>(type, required, preset);
            engine::Node* model = scene.CreateNode("Model", n);
            model->AddComponent<engine::MeshRenderer>();
            tile->tileModel = model;
            return n;
        });
    };
    lookTile("Tiles/Archers", TileType::Unit, 3, framework::HapticPreset::Selection);
    lookTile("Tiles/Peasants", TileType::Unit, 3, framework::HapticPreset::Selection);
    // A hundred points keep the tower from firing within a few looks, while units need 3 and the
    // farm 2.
    lookTile("Tiles/Watchtower", TileType::Attack, 100, framework::HapticPreset::RigidImpact);
    lookTile("Tiles/Farm", TileType::Buff, 2, framework::HapticPreset::Selection);
    library.Register("Tiles/KingWarden", [](engine::Scene& scene, engine::Node* parent) {
        engine::Node* n = scene.CreateNode("King", parent);
        auto* king = n->AddComponent<StandInKing>();
        engine::Node* model = scene.CreateNode("Model", n);
        // The king keeps the rotator so that TriggeredTile can brake it; without it a look would
        // only be counted.
        king->rotator = game::BuildSpinningPart(*n, model, {});
        return n;
    });
}

class BoardFixture : public ::testing::Test {
protected:
    // frameDelta 0.02: one physics step per frame.
    BoardFixture() : world(TestWorld::kSeed, 0.02f) {}

    void SetUp() override {
        engine::Resources::SetDataFolder(std::filesystem::path(SPINWARD_SOURCE_DIR) / "data");
        game::ForgetContent();
        // The memory store comes first so that the selected king, written next, lands in it and
        // not in a real save.
        game::UseStore(std::make_shared<engine::MemoryStore>());
        game::PlayerData::Cards::selectedKing.value("Warden");
        framework::ClearRecordings();
        game::Targetables::Clear();
        game::BoardTalents::source = nullptr;
        game::KingBattle::Reset();
        // Instantiate looks templates up by name, so both sets must be registered before the board
        // is made.
        game::RegisterBoardTemplates(world.scene.Templates());
        RegisterStandIns(world.scene.Templates());
        board = world.scene.Instantiate("Board");
        ASSERT_NE(board, nullptr);
        grid = board->GetComponent<game::Grid>();
        ASSERT_NE(grid, nullptr);
    }

    void TearDown() override {
        // The catalogue outlives the test and holds plain pointers. Leaving the test's own cards
        // in it would leave it pointing at freed memory once ownStore_ goes.
        auto& cards = game::CardAssets::Instance()->cardAssets;
        for (game::CardAsset* own : ownCards_) std::erase(cards, own);
        game::effect::spell::SpellEffectBase::ClearCache();
        game::Targetables::Clear();
        game::KingBattle::Reset();
        game::BoardTalents::source = nullptr;
        game::UseStore(nullptr);
    }

    // A card of the test's own, found by name like the shipped ones.
    game::CardAsset& AddCard(const std::string& name, game::CardType type, int maxLevel,
                             const std::string& boardTile = "") {
        // Held through a pointer so the card stays at its address when ownStore_ grows; the
        // catalogue and the returned reference depend on that.
        auto& card = ownStore_.emplace_back(std::make_unique<game::CardAsset>());
        card->name = name;
        card->cardType = type;
        card->maxLevel = maxLevel;
        card->boardTile = boardTile;
        game::CardAssets::Instance()->cardAssets.push_back(card.get());
        ownCards_.push_back(card.get());
        return *card;
    }

    // No range check: i must be a valid index into the grid's elements.
    game::GridElement* Cell(int i) const { return grid->elements[static_cast<size_t>(i)].Get(); }
    template <typename T = BoardTile>
    T* TileOn(int i) const {
        // Null when the cell has no tile or one of another type, so tests can check the result to
        // learn what stands there.
        return dynamic_cast<T*>(Cell(i)->boardTile.Get());
    }
    StandInKing* King() const { return TileOn<StandInKing>(0); }
    static CardData Card(const std::string& name, int level = 0) { return CardData{CardId{name}, level}; }

    TestWorld world;
    engine::Node* board = nullptr;
    game::Grid* grid = nullptr;

private:
    std::vector<std::unique_ptr<game::CardAsset>> ownStore_;
    std::vector<game::CardAsset*> ownCards_;
};

}  // namespace boardtest
