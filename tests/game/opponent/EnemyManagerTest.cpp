/*
 * Exercises the opponent's side of a battle: placing cards on grid cells, turning the cells into a
 * timed wave, launching boats from it, and moving on to the next wave or the win. PlaceCard and
 * PlaceCardRandom fill gridCells; BuildWave gives unit cells their spawn times and sets buff cells
 * aside in buffGridCells; a running world then launches the boats as their times come up. Many
 * tests skip Load and set totalWaves, waveIdx or gridCells by hand to reach one rule directly.
 * Where waves have to run, the fixture's playing flag is set before the world is stepped.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "OpponentFixture.h"
#include "game/meta/DifficultySettings.h"

namespace opponenttest {
namespace {

using game::EnemyManager;
using game::GridCell;

class EnemyManagerTest : public OpponentFixture {
protected:
    // Sorted so that a test can check which launch times occur without fixing which cell gets
    // which time.
    std::vector<float> SortedTimes(const game::Wave& wave) {
        std::vector<float> times;
        for (const auto& s : wave.spawns) times.push_back(s.spawnTime);
        std::sort(times.begin(), times.end());
        return times;
    }
    // A calm player king, so the wave-end rule can be tested against its rage.
    game::KingTile* PlayerKing() {
        engine::Node* n = world.scene.CreateNode("PlayerKing");
        auto* king = n->AddComponent<game::KingTile>();
        // The manager is handed no reference to the king; it is found through this static pointer,
        // so making the node alone would not be enough.
        game::KingTile::playerKingTile = king;
        return king;
    }
};

TEST_F(EnemyManagerTest, WavesOfTheBattleFollowTheSelectedLevel) {
    struct Case {
        int levelIdx;
        int waves;
    };
    // The last entry serves every later level.
    for (const Case c : {Case{0, 5}, Case{2, 12}, Case{4, 15}, Case{12, 16}}) {
        // The level is written before Load, which takes the wave count from it. The same manager
        // is loaded four times, so each Load must replace the count of the one before.
        game::PlayerData::Levels::SelectedLevelIdx.value(c.levelIdx);
        manager->Load();
        EXPECT_EQ(manager->TotalWaves(), c.waves) << c.levelIdx;
    }
}

TEST_F(EnemyManagerTest, LoadOpensOneUnitCellAndTheFirstWave) {
    std::vector<std::pair<int, int>> counters;
    // The hook has to be in place before Load, which already announces the first wave. The counter
    // shows waves from 1, while waveIdx counts from 0.
    game::EnemyFlow::showWaveCounter = [&](int wave, int total) { counters.emplace_back(wave, total); };
    manager->Load();
    ASSERT_EQ(manager->gridCells.size(), 1u);
    EXPECT_EQ(manager->gridCells[0].Kind(), TileType::Unit);
    EXPECT_EQ(manager->cardsAddedCount, 1);
    ASSERT_EQ(manager->currentWave.spawns.size(), 1u);
    EXPECT_FLOAT_EQ(manager->currentWave.spawns[0].spawnTime, 2.0f);
    EXPECT_EQ(counters, (std::vector<std::pair<int, int>>{{1, 5}}));
}

TEST_F(EnemyManagerTest, CellAcceptance) {
    struct Case {
        std::vector<std::string> cell;
        std::string card;
        bool accepted;
    };
    // Each row is cell, card, answer. A repeated card levels the cell up, so five Archers leave no
    // level to gain, and a king's card is refused by a free cell but taken by a cell that already
    // holds that king.
    const Case cases[] = {
        {{}, "Archers", true},  // a free cell takes tile cards
        {{}, "Farm", true},
        {{}, "KingWarden", false},         // but no king
        {{}, "Upgrade", false},            // nor spells
        {{"Archers"}, "Archers", true},    // a level-up
        {{"Archers"}, "Peasants", false},  // another tile
        {{"Archers"}, "Upgrade", true},    // a spell for unit tiles
        {{"Farm"}, "Recruit", false},      // a spell for unit tiles only
        {{"Archers", "Archers", "Archers", "Archers", "Archers"}, "Archers", false},  // at max level
        {{"KingWarden"}, "KingWarden", true},
        {{"KingWarden"}, "Upgrade", false},
    };
    for (const Case& c : cases) {
        GridCell cell = Cell(c.cell);
        EXPECT_EQ(cell.CanAddCard(Card(c.card)), c.accepted)
            << (c.cell.empty() ? "-" : c.cell[0]) << " + " << c.card;
    }
}

TEST_F(EnemyManagerTest, ScriptedCardsComeFirstOnExistingOrNextCells) {
    // Each entry names a card and the index of its cell. With no cells yet, index 0 opens the
    // first, the second Peasants card joins it, and index 1 equals the cell count by then, so Farm
    // opens the next.
    manager->cardStack = {
        {CardId{"Peasants"}, 0}, {CardId{"Peasants"}, 0}, {CardId{"Farm"}, 1}, {CardId{"Archers"}, 5}};
    manager->PlaceCard();
    manager->PlaceCard();
    manager->PlaceCard();
    ASSERT_EQ(manager->gridCells.size(), 2u);
    EXPECT_EQ(manager->gridCells[0].cards.size(), 2u);
    EXPECT_EQ(manager->gridCells[1].cards[0].cardId.name, "Farm");
    EXPECT_EQ(manager->cardsAddedCount, 3);
    // A cell far past the next new one is refused rather than leaving a gap.
    manager->PlaceCard();
    // Index 5 with 2 cells would leave 2 to 4 empty, so neither the cells nor the card count may
    // change, and the log names the entry.
    EXPECT_EQ(manager->gridCells.size(), 2u);
    EXPECT_EQ(manager->cardsAddedCount, 3);
    EXPECT_TRUE(world.log.Contains("Scripted opponent card \"Archers\" names cell 5 of 2"));
}

TEST_F(EnemyManagerTest, RandomCardsStayWithinTheDrawnKindAndAnEmptyPoolGivesNothing) {
    // Each call either opens a cell or adds to one, so 20 calls count 20 cards however many cells
    // they end up in.
    for (int i = 0; i < 20; ++i) manager->PlaceCardRandom({TileType::Unit});
    EXPECT_EQ(manager->cardsAddedCount, 20);
    for (const GridCell& cell : manager->gridCells) {
        EXPECT_EQ(cell.Kind(), TileType::Unit);
        // A cell grows by taking more cards, not by stronger ones: each card drawn here keeps card
        // level 0.
        for (const CardData& card : cell.cards) EXPECT_EQ(card.cardLevel, 0);
    }
    // The Warden's deck has no attack tiles but the watchtower; no deck has two kings.
    manager->kingId = game::KingId{"NoSuchKing"};
    // A king without a deck leaves nothing to draw from, so the call must return without placing
    // or counting a card.
    manager->PlaceCardRandom({TileType::Unit});
    EXPECT_EQ(manager->cardsAddedCount, 20);
}

TEST_F(EnemyManagerTest, LaunchTimesOfAWave) {
    manager->totalWaves = 15;
    manager->gridCells = {Cell({"Archers"}), Cell({"Peasants"}), Cell({"Farm"}), Cell({"Archers"})};
    // The first launch comes 2 seconds in and the others follow 0.5 apart, so three unit cells
    // give 2, 2.5 and 3.
    const game::Wave wave = manager->BuildWave(0);
    EXPECT_EQ(SortedTimes(wave), (std::vector<float>{2, 2.5f, 3}));
    // Spawns refer to cells by their index in gridCells, so the Farm in cell 2 leaves a gap: 0, 1,
    // 3 and not 0, 1, 2.
    std::vector<int> cells;
    for (const auto& s : wave.spawns) cells.push_back(s.cellId);
    std::sort(cells.begin(), cells.end());
    EXPECT_EQ(cells, (std::vector<int>{0, 1, 3}));
    // The farm stays behind as a hidden buff tile.
    ASSERT_EQ(manager->buffGridCells.size(), 1u);
    ASSERT_TRUE(manager->buffGridCells[0].buffTile);
    EXPECT_FALSE(manager->buffGridCells[0].buffTile->node()->ActiveSelf());
    EXPECT_FALSE(manager->buffGridCells[0].buffTile->isPlayerOwned);
}

TEST_F(EnemyManagerTest, TheLastWaveBringsTheKingLater) {
    manager->totalWaves = 5;
    // Index 4 of 5 waves is the last one. The 3 passed to BuildWave below is added to each launch
    // time, which moves 2, 2.5 and 3 to 5, 5.5 and 6.
    manager->waveIdx = 4;
    manager->gridCells = {Cell({"Archers"}), Cell({"Peasants"})};
    const game::Wave wave = manager->BuildWave(3);
    EXPECT_EQ(SortedTimes(wave), (std::vector<float>{5, 5.5f, 6}));
    // The king gets a cell of his own behind the two unit cells, and with it the third launch
    // time. He starts without charge.
    ASSERT_EQ(manager->gridCells.size(), 3u);
    EXPECT_EQ(manager->gridCells[2].cards[0].cardId.name, "KingWarden");
    EXPECT_EQ(manager->gridCells[2].rotations, 0);
}

TEST_F(EnemyManagerTest, CellsChargeWithThePlayersKingTurns) {
    manager->gridCells = {Cell({"Archers"}, 2)};
    // BuildWave has to manage with no king registered, and the cell then keeps the charge of 2 it
    // came with.
    manager->lastRotations = 0;
    manager->BuildWave(0);  // no player king: no turns
    EXPECT_EQ(manager->gridCells[0].rotations, 2);
}

TEST_F(EnemyManagerTest, ChargeMultipliersOfAWave) {
    struct Case {
        int waveIdx, totalWaves;
        int launched, kept;
    };
    // A cell of 10: the first wave launches 0.22 of it and keeps 0.15; the multipliers grow to
    // 0.75 over the battle.
    // A farm of plenty of charge, firing once per rotation, shows the charge a boat launched with.
    StandInBuffTile::rotationsRequired = 1;
    // Halfway, at 5 of 10, the launch share is 0.22 + 0.53 / 2 = 0.485 and the kept share 0.15 +
    // 0.6 / 2 = 0.45, so a charge of 10 launches 4 and keeps 4. Fractions are cut off, and both
    // shares are taken from the full 10, not one from what the other leaves.
    for (const Case c : {Case{0, 15, 2, 1}, Case{5, 10, 4, 4}, Case{15, 15, 7, 7}}) {
        manager->waveIdx = c.waveIdx;
        manager->totalWaves = c.totalWaves;
        manager->gridCells = {Cell({"Archers"}, 0), Cell({"Farm"}, 100)};
        manager->BuildWave(0);
        // The charge is set after BuildWave, which is needed here only for its hidden buff tile;
        // its wave is replaced below by a single spawn at 0.1 seconds.
        manager->gridCells[0].rotations = 10;
        auto* buff = dynamic_cast<StandInBuffTile*>(manager->buffGridCells[0].buffTile.Get());
        ASSERT_NE(buff, nullptr);
        manager->currentWave = game::Wave{{{0, 0.1f, false}}};
        // Spawn times count from startTime, so without this the time spent on earlier cases would
        // count towards this wave.
        manager->startTime = engine::Time::time();
        playing = true;
        world.StepSeconds(0.2f);
        playing = false;
        ASSERT_EQ(game::EnemyBoat::enemyBoats.size(), 1u) << c.waveIdx;
        game::EnemyBoat* boat = game::EnemyBoat::enemyBoats[0];
        // At one rotation per firing, each point of charge adds one entry to buffed. The farm's
        // own 100 is far above the boat's charge, so it never sets the limit.
        EXPECT_EQ(static_cast<int>(buff->buffed.size()), c.launched) << c.waveIdx;
        EXPECT_EQ(manager->gridCells[0].rotations, c.kept) << c.waveIdx;
        EXPECT_TRUE(manager->currentWave.spawns[0].hasSpawned);
        world.scene.DestroyNow(boat->node());
    }
}

TEST_F(EnemyManagerTest, WinStreaksRaiseTheMultipliers) {
    manager->totalWaves = 15;
    game::DifficultySettings::WinsInARow.value(2);
    // Two wins add 0.2 to both opening shares: 0.22 becomes 0.42 for the launch and 0.15 becomes
    // 0.35 for what the cell keeps.
    EXPECT_NEAR(manager->GetDynamicRotationMultiplier(), 0.22f + 0.2f, 1e-6f);
    EXPECT_NEAR(manager->GetDynamicRotationReductionMultiplier(), 0.15f + 0.2f, 1e-6f);
}

TEST_F(EnemyManagerTest, BuffTilesStrengthenAtMostFourBoatsOfTheirKind) {
    manager->totalWaves = 15;
    manager->gridCells = {Cell({"Farm"}, 9)};
    manager->BuildWave(0);
    auto* buff = dynamic_cast<StandInBuffTile*>(manager->buffGridCells[0].buffTile.Get());
    ASSERT_NE(buff, nullptr);
    // min(9, 6) / 4 rounds up to two firings.
    manager->SpawnBoat({Card("Archers")}, 6);
    EXPECT_EQ(buff->buffed.size(), 2u);
    // A boat the buff does not affect is left alone and not counted.
    manager->SpawnBoat({Card("Peasants")}, 6);
    EXPECT_EQ(buff->buffed.size(), 2u);
    // No charge, no firing; but the boat counts.
    manager->SpawnBoat({Card("Archers")}, 0);
    // A boat launched without charge gets no firing but still uses up one of the four places,
    // unlike the Peasants boat before it.
    EXPECT_EQ(manager->buffGridCells[0].buffCount, 2);
    // The count stands at 2. The next two boats have min(9, 1) / 4, rounded up to one firing each,
    // which brings firings and count to 4; the third finds the limit reached and gets nothing.
    manager->SpawnBoat({Card("Archers")}, 1);
    manager->SpawnBoat({Card("Archers")}, 1);
    manager->SpawnBoat({Card("Archers")}, 1);
    EXPECT_EQ(buff->buffed.size(), 4u);
    EXPECT_EQ(manager->buffGridCells[0].buffCount, 4);
}

TEST_F(EnemyManagerTest, BoatsAppearOnTheSeaRingFacingTheIsland) {
    for (int i = 0; i < 8; ++i) {
        game::EnemyBoat* boat = manager->SpawnBoat({Card("Archers")}, 0);
        ASSERT_NE(boat, nullptr);
        const engine::Vec3 p = boat->node()->Position();
        EXPECT_NEAR(std::hypot(p.x, p.z), 13.0f, 1e-4f);
        EXPECT_FLOAT_EQ(p.y, 2.1f);
        // Within 22.5 degrees of the +z or -z axis.
        EXPECT_GE(std::abs(p.z), 13.0f * std::cos(22.5f * 3.14159265f / 180) - 1e-4f);
        const engine::Vec3 forward = boat->node()->Forward();
        // A unit vector times a position 13 from the centre gives -13 only when the two point in
        // opposite directions, so the boat looks straight at the island's middle.
        EXPECT_NEAR(forward.x * p.x + forward.z * p.z, -13.0f, 1e-3f);
    }
    // A spell card makes no tile for a boat to carry, so the result is null and callers have to
    // check for it.
    EXPECT_EQ(manager->SpawnBoat({Card("Upgrade")}, 0), nullptr);
}

TEST_F(EnemyManagerTest, AWaveDoesNotEndWhileThePlayersKingIsEnraged) {
    game::KingTile* king = PlayerKing();
    // There are no cells and no spawns here, so the rage is all that holds the wave back, and one
    // frame without it is enough to move on.
    king->isEnraged = true;
    manager->totalWaves = 5;
    playing = true;
    world.StepSeconds(0.5f);
    EXPECT_EQ(manager->WaveIdx(), 0);
    // Completing a wave sets the time scale to 0, so a scale of 1 confirms that no completion has
    // begun.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    king->isEnraged = false;
    world.StepFrames(1);
    EXPECT_EQ(manager->WaveIdx(), 1);
}

TEST_F(EnemyManagerTest, AWaveEndsOnlyOnceItsBoatsAreGone) {
    manager->totalWaves = 5;
    manager->gridCells = {Cell({"Archers"})};
    manager->currentWave = manager->BuildWave(0);
    manager->GameStarted();
    playing = true;
    // The only spawn is due at 2 seconds, so this wait launches it, and the next one shows that a
    // wave with no spawns left still waits for its living boat.
    world.StepSeconds(2.1f);
    ASSERT_EQ(game::EnemyBoat::enemyBoats.size(), 1u);
    world.StepSeconds(2.0f);
    EXPECT_EQ(manager->WaveIdx(), 0);
    KillAll(*UnitsOf(game::EnemyBoat::enemyBoats[0]));
    // The boat itself remains for a second after its last unit dies, and the wave waits for that
    // as well: not over after 0.9 seconds, over by 1.1.
    world.StepSeconds(0.9f);
    EXPECT_EQ(manager->WaveIdx(), 0);
    world.StepSeconds(0.2f);
    EXPECT_EQ(manager->WaveIdx(), 1);
}

TEST_F(EnemyManagerTest, WaveCompletionFreezesTimeAndGivesACardAfterTheDelay) {
    int popups = 0;
    game::EnemyFlow::showWaveComplete = [&] { ++popups; };
    manager->totalWaves = 5;
    // This cell serves the next wave. The current one is empty and ends on the first frame, and
    // its successor is built at once, with one spawn waiting.
    manager->gridCells = {Cell({"Archers"})};
    playing = true;
    world.StepFrames(1);
    ASSERT_EQ(manager->WaveIdx(), 1);
    // Completion stops the scaled clock, so the delay before the card can only be measured in
    // unscaled time.
    const float endedAt = engine::Time::unscaledTime();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(manager->currentWave.spawns.size(), 1u);
    // Still short of the 1.35 second delay; the 0.1 below passes it. The tolerance of 0.021 on the
    // measured delay allows for one step of 0.02.
    world.StepSeconds(1.3f);
    EXPECT_TRUE(giveCardTimes.empty());
    const int cards = manager->cardsAddedCount;
    world.StepSeconds(0.1f);
    ASSERT_EQ(giveCardTimes.size(), 1u);
    EXPECT_NEAR(giveCardTimes[0] - endedAt, 1.35f, 0.021f);
    // At the same point the opponent places one card of its own, so both sides grow between waves.
    EXPECT_EQ(manager->cardsAddedCount, cards + 1);
    EXPECT_TRUE(gameOvers.empty());
}

TEST_F(EnemyManagerTest, TheLastWaveWinsTheBattle) {
    manager->totalWaves = 2;
    // Index 1 of 2 is the last wave, and it has no spawns, so the first frame already decides the
    // battle.
    manager->waveIdx = 1;
    playing = true;
    world.StepFrames(1);
    EXPECT_EQ(gameOvers, (std::vector<bool>{true}));
    EXPECT_TRUE(manager->allWavesSpawned());
    // Two seconds outlast the delay before a card is given, so a card or a second result wrongly
    // following the win would show here.
    world.StepSeconds(2.0f);
    EXPECT_EQ(gameOvers.size(), 1u);
    EXPECT_TRUE(giveCardTimes.empty());
}

TEST_F(EnemyManagerTest, TheWaveClockRestartsWhenTheGameResumes) {
    // Time must pass first, or startTime could equal the current time without any restart and the
    // check would prove nothing. The same holds for the second wait.
    world.StepSeconds(0.5f);
    game::EnemyFlow::onGameResumed.Raise();
    EXPECT_FLOAT_EQ(manager->startTime, engine::Time::time());
    world.StepSeconds(0.5f);
    game::KingBattle::onGameStarted.Raise();
    EXPECT_FLOAT_EQ(manager->startTime, engine::Time::time());
}

}  // namespace
}  // namespace opponenttest
