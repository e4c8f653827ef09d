// Placement rules, levels, spell casting and the trigger-progress protocol of board tiles.
#include "BoardFixture.h"
#include "engine/physics/Layers.h"
#include "game/board/EmptyTile.h"
#include "game/combat/HealthbarCanvas.h"

using namespace boardtest;
using game::CardType;
using game::effect::spell::SpellEffectBase;

namespace {

// Stand-in spell effects, one per kind the casting tells apart.
struct Casts {
    int recruits = 0, recycles = 0, cleanups = 0;
    engine::Component* lastTarget = nullptr;
};
Casts casts;

// Has no method to count: the casting only needs to see the upgrade interface to act on the tile.
class TestUpgrade : public SpellEffectBase, public game::effect::spell::ISpellEffectUpgradeTile {
public:
    std::unique_ptr<SpellEffectBase> Copy() const override { return std::make_unique<TestUpgrade>(); }
};
class TestRecruit : public SpellEffectBase, public game::effect::spell::ISpellEffectRecruit {
public:
    std::unique_ptr<SpellEffectBase> Copy() const override { return std::make_unique<TestRecruit>(); }
    void RecruitUnits(engine::Component*, engine::Component* target) override {
        ++casts.recruits;
        casts.lastTarget = target;
    }
};
class TestRecycle : public SpellEffectBase, public game::effect::spell::ISpellEffectRecycle {
public:
    std::unique_ptr<SpellEffectBase> Copy() const override { return std::make_unique<TestRecycle>(); }
    void Recycle(engine::Component*, engine::Component* target) override {
        ++casts.recycles;
        casts.lastTarget = target;
        // As the real recycle does: the cell's tile goes at once and the cell is free again.
        auto* cell = dynamic_cast<game::GridElement*>(target);
        // The old node is destroyed first and the cell's reference is then replaced by the free
        // tile; from here on a caller's pointer to the old tile dangles.
        cell->node()->scene()->DestroyNow(cell->boardTile->node());
        cell->boardTile = game::EmptyTile::CreateOn(*cell->node());
    }
};
class TestCrit : public SpellEffectBase {
public:
    std::unique_ptr<SpellEffectBase> Copy() const override {
        auto copy = std::make_unique<TestCrit>();
        copy->spellLevel = spellLevel;
        return copy;
    }
};
// Also kept on the tile, but with per-wave values to clear: Cleanup is what the grid reaches
// between waves.
class TestLust : public SpellEffectBase, public game::effect::spell::ISpellEffectCleanup {
public:
    std::unique_ptr<SpellEffectBase> Copy() const override { return std::make_unique<TestLust>(); }
    void Cleanup() override { ++casts.cleanups; }
};

template <typename T>
void Register(const char* type) {
    SpellEffectBase::RegisterType(type, [](engine::AssetReader&) { return std::make_unique<T>(); });
}

class BoardTileTest : public BoardFixture {
protected:
    // Order matters: the base makes the board and grid, then the effect types are registered, then
    // the cards that name them, and Init last starts the grid with everything in place.
    void SetUp() override {
        BoardFixture::SetUp();
        casts = {};
        Register<TestUpgrade>("BoardTest.Upgrade");
        Register<TestRecruit>("BoardTest.Recruit");
        Register<TestRecycle>("BoardTest.Recycle");
        Register<TestCrit>("BoardTest.Crit");
        Register<TestLust>("BoardTest.Lust");
        // The number is the highest level: TUnit holds levels 0 to 2, and 0, as in TUnlimited,
        // sets no limit.
        AddCard("TUnit", CardType::Tile, 2, "Tiles/Archers");
        AddCard("TOther", CardType::Tile, 2, "Tiles/Peasants");
        AddCard("TUnlimited", CardType::Tile, 0, "Tiles/Archers");
        AddCard("TBuff", CardType::Tile, 3, "Tiles/Farm");
        AddCard("TKing", CardType::Tile, 2, "Tiles/KingWarden");
        Spell("TUpgrade", 0, {TileType::Unit, TileType::Buff, TileType::Attack}, {"BoardTest.Upgrade"});
        // The last list narrows the spell further: the tile type must match and its card must be
        // TUnit, so a TOther unit is refused.
        Spell("TCrit", 2, {TileType::Unit, TileType::Attack}, {"BoardTest.Crit"}, {"TUnit"});
        Spell("TLust", 0, {TileType::Unit}, {"BoardTest.Lust"});
        Spell("TCritLust", 0, {TileType::Unit}, {"BoardTest.Crit", "BoardTest.Lust"});
        Spell("TKingSpell", 0, {TileType::King}, {"BoardTest.Crit"});
        Spell("TRecruit", 0, {TileType::Unit}, {"BoardTest.Recruit"});
        // The plain effect after the recycle has no tile left by then; its place second in the
        // list is the point.
        Spell("TRecycle", 0, {TileType::Unit, TileType::Buff}, {"BoardTest.Recycle", "BoardTest.Crit"});
        grid->Init();
    }

    void Spell(const std::string& name, int maxLevel, std::vector<TileType> appliesTo,
               const std::vector<std::string>& effects, const std::vector<std::string>& allowed = {}) {
        // AddCard hands back the stored card itself, so filling it through the reference changes
        // what the catalogue holds.
        game::CardAsset& card = AddCard(name, CardType::Spell, maxLevel);
        card.spellData.appliesToTiles = std::move(appliesTo);
        // With no names given the list stays empty, and the tile type alone decides.
        for (const std::string& a : allowed) card.spellData.allowedTiles.push_back(CardId{a});
        for (const std::string& e : effects)
            card.spellData.spellEffects.push_back({e, {}, "test", "spellEffects"});
    }

    // A tile of `card` on a cell (1, in front of the king, unless told), levelled to `level`.
    BoardTile* Built(const std::string& card, int level = 0, int cell = 1) {
        // Uses EXPECT because ASSERT cannot leave a function that returns a value. The first card
        // builds the tile at level 0 and each further one raises it by one, so level 2 takes three
        // cards.
        EXPECT_TRUE(Cell(cell)->AddCard(Card(card)));
        BoardTile* tile = TileOn(cell);
        for (int i = 0; i < level; ++i) EXPECT_TRUE(tile->AddCard(Card(card)));
        return tile;
    }
};

}  // namespace

TEST_F(BoardTileTest, PlacementRules) {
    struct Case {
        const char* what;
        const char* tileCard;  // nullptr: the free cell; "king": the king's cell
        int level;
        const char* card;
        bool accepted;
    } cases[] = {
        {"empty cell takes a tile card", nullptr, 0, "TUnit", true},
        {"empty cell refuses a king card", nullptr, 0, "TKing", false},
        {"empty cell refuses a spell", nullptr, 0, "TUpgrade", false},
        {"a card missing from the catalogue", nullptr, 0, "NoSuchCard", false},
        {"same card levels up", "TUnit", 0, "TUnit", true},
        {"same card one below max", "TUnit", 1, "TUnit", true},
        {"same card at max", "TUnit", 2, "TUnit", false},
        {"another tile card", "TUnit", 0, "TOther", false},
        {"maxLevel 0 never maxes", "TUnlimited", 12, "TUnlimited", true},
        {"upgrade on a unit", "TUnit", 0, "TUpgrade", true},
        {"upgrade on a buff", "TBuff", 0, "TUpgrade", true},
        {"upgrade on a tile at max", "TUnit", 2, "TUpgrade", false},
        {"spell on a tile type it does not apply to", "TBuff", 0, "TCrit", false},
        {"spell on an allowed tile", "TUnit", 0, "TCrit", true},
        {"spell on a tile not allowed", "TOther", 0, "TCrit", false},
        {"king spell on a unit", "TUnit", 0, "TKingSpell", false},
        {"king takes a king spell", "king", 0, "TKingSpell", true},
        {"king takes its own card", "king", 0, "KingWarden", true},
        {"king refuses another tile card", "king", 0, "TUnit", false},
        {"king refuses a spell not for kings", "king", 0, "TUpgrade", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        grid->Init();
        // Cell 0 holds the king. The other cases use cell 1, and the branches below cope with
        // whatever tile still stands there: a used cell gets its tile replaced, a free one gets a
        // card.
        game::GridElement* cell = Cell(c.tileCard && std::string(c.tileCard) == "king" ? 0 : 1);
        if (c.tileCard && std::string(c.tileCard) != "king") {
            if (cell->boardTile->tileType() != TileType::Empty)
                cell->ReplaceBoardTile(Card(c.tileCard));
            else
                ASSERT_TRUE(cell->AddCard(Card(c.tileCard)));
            // Set directly, so a case at level 12 needs no twelve placements and a case can start
            // at a maximum.
            cell->boardTile->tileLevel = c.level;
        } else if (!c.tileCard && cell->boardTile->tileType() != TileType::Empty) {
            world.scene.DestroyNow(cell->boardTile->node());
            cell->boardTile = game::EmptyTile::CreateOn(*cell->node());
        }
        // Asked before adding, as a successful add changes the tile and with it the answer. The
        // two answers must agree for each row.
        EXPECT_EQ(cell->CanAddCard(Card(c.card)), c.accepted);
        // A refused card changes nothing.
        const size_t before = cell->boardTile->cards.size();
        EXPECT_EQ(cell->AddCard(Card(c.card)), c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(cell->boardTile->cards.size(), before);
        }
    }
}

TEST_F(BoardTileTest, KingAtItsMaxRefusesItsOwnCard) {
    BoardTile* king = TileOn(0);
    ASSERT_EQ(king->cards.size(), 1u);
    EXPECT_EQ(king->tileLevel, 0);  // recorded, not added: no placement effects
    king->tileLevel = 5;            // KingWarden's maxLevel
    // At level 5 the king's own card would make level 6, so it is refused.
    EXPECT_FALSE(king->CanAddCard(Card("KingWarden")));
}

TEST_F(BoardTileTest, DroppingATileCardOnAFreeCellBuildsItsTile) {
    game::GridElement* cell = Cell(4);
    ASSERT_EQ(cell->boardTile->tileType(), TileType::Empty);
    EXPECT_EQ(cell->boardTile->node()->Name(), "Empty");
    ASSERT_TRUE(cell->AddCard(Card("TUnit")));
    auto* tile = TileOn<LookTile>(4);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->node()->Name(), "TUnit");
    EXPECT_EQ(tile->node()->Parent(), cell->node());
    EXPECT_EQ(tile->gridElement.Get(), cell);
    EXPECT_TRUE(tile->isPlayerOwned);
    EXPECT_EQ(tile->node()->Layer(), engine::LayerMask::NameToLayer("Player"));
    EXPECT_EQ(tile->tileLevel, 0);
    EXPECT_EQ(tile->cards, (std::vector<CardData>{Card("TUnit")}));
    EXPECT_EQ(cell->node()->ChildCount(), 3) << "mesh, sprite and the one tile";
    EXPECT_EQ(framework::Haptics::Recording().Count(framework::HapticPreset::RigidImpact), 1);
    // A buff on a free cell takes hold at once, before any look.
    ASSERT_TRUE(Cell(5)->AddCard(Card("TBuff")));
    EXPECT_EQ(TileOn<LookTile>(5)->buffTriggers, 1);
    EXPECT_EQ(TileOn<LookTile>(5)->looks, 0);
}

TEST_F(BoardTileTest, UpgradeSpellAddsACopyOfTheTilesCardAndIsKeptWithoutCounting) {
    BoardTile* tile = Built("TUnit");
    ASSERT_TRUE(tile->AddCard(Card("TUpgrade")));
    EXPECT_EQ(tile->tileLevel, 1);
    // Three cards but level 1: the upgrade spell is listed for the record, and the copy of TUnit
    // it adds is what raises the level from 0.
    EXPECT_EQ(tile->cards, (std::vector<CardData>{Card("TUnit"), Card("TUpgrade"), Card("TUnit")}));
    EXPECT_EQ(static_cast<LookTile*>(tile)->visualUpdates, 0) << "the stand-in shows nothing itself";
    EXPECT_TRUE(tile->spellEffects.empty());
    // At the card's maximum the upgrade is refused.
    ASSERT_TRUE(tile->AddCard(Card("TUnit")));
    EXPECT_EQ(tile->tileLevel, 2);
    // The second TUnit took the tile from level 1 to its maximum of 2; an upgrade would need level
    // 3.
    EXPECT_FALSE(tile->AddCard(Card("TUpgrade")));
}

TEST_F(BoardTileTest, SpellsStackByKindOnOneTile) {
    BoardTile* tile = Built("TUnit");
    // The card's own level 2 becomes cardLevel, while spellLevel counts raises and starts at 0.
    ASSERT_TRUE(tile->AddCard(Card("TLust", 2)));
    ASSERT_EQ(tile->spellEffects.size(), 1u);
    EXPECT_EQ(tile->spellEffects[0]->cardLevel, 2);
    EXPECT_EQ(tile->spellEffects[0]->spellLevel, 0);
    // A second copy of the same kind raises the kept effect instead of adding one.
    ASSERT_TRUE(tile->AddCard(Card("TLust", 1)));
    ASSERT_EQ(tile->spellEffects.size(), 1u);
    // The level 1 card lifts spellLevel from 0 to 1 and leaves cardLevel at 2.
    EXPECT_EQ(tile->spellEffects[0]->spellLevel, 1);
    EXPECT_EQ(tile->spellEffects[0]->cardLevel, 2);
    // Another kind keeps an effect of its own; a card with both kinds raises the matching ones.
    ASSERT_TRUE(tile->AddCard(Card("TCrit")));
    ASSERT_EQ(tile->spellEffects.size(), 2u);
    // Lust goes from 1 to 2 and Crit from 0 to 1; the list stays at two effects, in the order they
    // were first cast.
    ASSERT_TRUE(tile->AddCard(Card("TCritLust")));
    ASSERT_EQ(tile->spellEffects.size(), 2u);
    EXPECT_EQ(tile->spellEffects[0]->spellLevel, 2);
    EXPECT_EQ(tile->spellEffects[1]->spellLevel, 1);
    EXPECT_EQ(tile->tileLevel, 0) << "spell cards do not count for the level";
    // TCrit has maxLevel 2: at spell level 2 the kept effect refuses a further copy.
    ASSERT_TRUE(tile->AddCard(Card("TCrit")));
    EXPECT_EQ(tile->spellEffects[1]->spellLevel, 2);
    EXPECT_FALSE(tile->CanAddCard(Card("TCrit")));
    // Between waves the effects with per-wave values are cleared.
    grid->Cleanup();
    // Once, though three cards carried the kind: one kept effect holds them all, and Crit has no
    // cleanup.
    EXPECT_EQ(casts.cleanups, 1);
}

TEST_F(BoardTileTest, CastingEffectsRunOnTheCardsOwnObject) {
    BoardTile* tile = Built("TUnit");
    ASSERT_TRUE(tile->AddCard(Card("TRecruit")));
    EXPECT_EQ(casts.recruits, 1);
    EXPECT_EQ(casts.lastTarget, tile);
    EXPECT_TRUE(tile->spellEffects.empty());
    // A recycle frees the cell at once; the card's later effects have no tile to land on.
    game::GridElement* cell = Cell(1);
    // The tile pointer dangles after this call, so the checks go through the cell taken
    // beforehand.
    ASSERT_TRUE(tile->AddCard(Card("TRecycle")));
    EXPECT_EQ(casts.recycles, 1);
    EXPECT_EQ(casts.lastTarget, cell);
    ASSERT_NE(cell->boardTile.Get(), nullptr);
    EXPECT_EQ(cell->boardTile->tileType(), TileType::Empty);
    EXPECT_TRUE(cell->boardTile->spellEffects.empty());
    EXPECT_TRUE(cell->AddCard(Card("TOther")));
}

TEST_F(BoardTileTest, LooksFeedProgressPlayFeedbackAndTalentsCanFillAtOnce) {
    auto* tile = static_cast<LookTile*>(Built("TUnit"));
    // Drops the haptic that placing the tile caused, so only the look is counted.
    framework::ClearRecordings();
    tile->StartLookedAt();
    EXPECT_FLOAT_EQ(tile->triggerProgress, 1);
    EXPECT_EQ(framework::Sounds::Recording().Played(), (std::vector<std::string>{"Pop_1"}));
    EXPECT_EQ(framework::Haptics::Recording().Played(),
              (std::vector<framework::HapticPreset>{framework::HapticPreset::LightImpact}));
    EXPECT_EQ(framework::Feedback::Recording().ScaleCount(tile->tileModel.Get()), 1);
    EXPECT_EQ(King()->looksSeen, 1);

    tile->triggerTile = "TriggerWarDrums";
    tile->triggerProgress = 3.5f;  // a surplus is kept after firing
    framework::ClearRecordings();
    tile->StartLookedAt();
    EXPECT_EQ(tile->fires.size(), 1u);
    // 3.5 plus the king's 1 point makes 4.5; firing takes off the required 3 and leaves 1.5.
    EXPECT_FLOAT_EQ(tile->triggerProgress, 1.5f);
    EXPECT_EQ(framework::Sounds::Recording().Played(), (std::vector<std::string>{"TriggerWarDrums"}));
    EXPECT_EQ(framework::Haptics::Recording().Count(framework::HapticPreset::Selection), 1);
    EXPECT_EQ(framework::Feedback::Recording().FlashCount(tile->tileModel.Get()), 1);

    // With a 100 % talent every look fires.
    game::BoardTalents::source = [] { return game::BoardTalents{1, 1.0f}; };
    tile->fires.clear();
    // Four looks at 1 point each could not pay for four firings at 3 points apiece, so the talent
    // must have filled the progress.
    for (int i = 0; i < 4; ++i) tile->StartLookedAt();
    EXPECT_EQ(tile->fires.size(), 4u);
    // A tile without a firing sound fires without asking for one.
    tile->triggerTile.clear();
    framework::ClearRecordings();
    tile->StartLookedAt();
    EXPECT_EQ(tile->fires.size(), 5u);
    EXPECT_TRUE(framework::Sounds::Recording().Played().empty());
    EXPECT_EQ(framework::Haptics::Recording().Count(framework::HapticPreset::Selection), 1);
    game::BoardTalents::source = nullptr;

    // An opponent tile counts the player king's points too, but plays nothing and brakes no king.
    tile->isPlayerOwned = false;
    framework::ClearRecordings();
    // Taken first and compared after, since the earlier looks have already raised the king's
    // count.
    const int braked = King()->looksSeen;
    tile->StartLookedAt();
    EXPECT_TRUE(framework::Sounds::Recording().Played().empty());
    EXPECT_TRUE(framework::Haptics::Recording().Played().empty());
    EXPECT_EQ(King()->looksSeen, braked);
}

TEST_F(BoardTileTest, TheBarShowsTheLookAndASecondAfterAFiringTheSurplus) {
    // Behind the king: the cone, resting at yaw 0, never looks at it.
    auto* tile = static_cast<LookTile*>(Built("TUnit", 0, 4));
    engine::Node* barNode = world.scene.CreateNode("Bar", tile->node());
    engine::Node* inner = world.scene.CreateNode("Inner", barNode);
    tile->triggerBar = barNode->AddComponent<game::HealthbarCanvas>();
    // A still king cannot sweep its cone over the tile while time runs below, so progress changes
    // just through the calls made here.
    King()->rotator->StopRotating();
    framework::ClearRecordings();
    tile->StartLookedAt();
    EXPECT_FLOAT_EQ(tile->triggerBar->Fill(), 1.0f / 3);
    ASSERT_EQ(framework::Feedback::Recording().ScaleCount(inner), 1);
    // Index 1 is the bar's bounce; the tile model's own scale is asked for ahead of it.
    const framework::ScaleRequest& bounce = framework::Feedback::Recording().Scales()[1];
    EXPECT_FLOAT_EQ(bounce.strength, 3);
    EXPECT_FLOAT_EQ(bounce.delay, 0.1f);

    tile->triggerProgress = 3.5f;
    tile->StartLookedAt();
    // 4.5 of 3 points fills the bar to 1.5: the full progress is shown first, though the firing
    // has already taken its 3 points.
    EXPECT_FLOAT_EQ(tile->triggerBar->Fill(), 1.5f);
    // 0.9 seconds stays short of the one-second delay and the further 0.2 passes it; the bar then
    // shows the surplus, 1.5 of 3.
    world.StepSeconds(0.9f);
    EXPECT_FLOAT_EQ(tile->triggerBar->Fill(), 1.5f);
    world.StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(tile->triggerBar->Fill(), 0.5f);
}

TEST_F(BoardTileTest, PlayerTilesDoNotMakeLandfall) {
    BoardTile* tile = Built("TUnit");
    tile->MakeLandfall();
    EXPECT_EQ(world.log.Count("Player tiles should not make landfall!", engine::LogLevel::Error), 1);
    tile->SetOwner(false);
    EXPECT_EQ(tile->node()->Layer(), engine::LayerMask::NameToLayer("Enemy"));
    // As an opponent's tile it may land: the count checked next stays at the one error from
    // before.
    tile->MakeLandfall();
    EXPECT_EQ(world.log.Count("Player tiles should not make landfall!"), 1);
}
