// The balance report: intervals, the goal band, grouping battles into cells, the goals it flags,
// and the record a worker hands back.
#include <gtest/gtest.h>

#include "game/sim/BalanceBattle.h"
#include "game/sim/BalanceReport.h"

namespace {

using game::sim::BalanceReport;
using game::sim::BattleRecord;
using game::sim::BattleResult;

// Checks the 95 % interval at its edges too. Ten losses in ten still leave an upper bound of
// 0.2775, and ten wins mirror it at 1 - 0.2775 = 0.7225. No battles at all give the full range 0
// to 1 instead of a division by zero.
TEST(BalanceReportTest, WilsonIntervalsMatchTheirKnownValues) {
    struct Case {
        int wins, battles;
        double low, high;
    } const cases[] = {
        {45, 50, 0.7864, 0.9565}, {0, 10, 0.0, 0.2775}, {10, 10, 0.7225, 1.0},
        {25, 50, 0.3664, 0.6336}, {0, 0, 0.0, 1.0},
    };
    for (const Case& c : cases) {
        const game::sim::Interval i = game::sim::WilsonInterval(c.wins, c.battles);
        EXPECT_NEAR(i.low, c.low, 1e-4) << c.wins << "/" << c.battles;
        EXPECT_NEAR(i.high, c.high, 1e-4) << c.wins << "/" << c.battles;
    }
}

TEST(BalanceReportTest, TheGoalBandSlidesFromAnEasyStartToTheLaterLevels) {
    for (int level : {1, 3}) EXPECT_DOUBLE_EQ(game::sim::GoalBand(level).low, 0.9) << level;
    for (int level : {10, 16}) {
        EXPECT_DOUBLE_EQ(game::sim::GoalBand(level).low, 0.4) << level;
        EXPECT_DOUBLE_EQ(game::sim::GoalBand(level).high, 0.7) << level;
    }
    // Only the two ends have fixed values. Between them each level must lie strictly below the one
    // before, so the slope can be retuned without touching this test.
    for (int level = 4; level < 10; ++level) {
        EXPECT_LT(game::sim::GoalBand(level).low, game::sim::GoalBand(level - 1).low) << level;
        EXPECT_LT(game::sim::GoalBand(level).high, game::sim::GoalBand(level - 1).high) << level;
    }
}

// Fills in what the tests don't vary: 12 waves in total, two king's lives left after a win and
// none otherwise, and game time at twice the player's time.
BattleRecord Battle(const std::string& king, int level, BattleResult result, int waves,
                    double playerSeconds) {
    BattleRecord b;
    b.king = king;
    b.level = level;
    b.result = result;
    b.waves = waves;
    b.totalWaves = 12;
    b.kingLives = result == BattleResult::Won ? 2 : 0;
    b.gameSeconds = playerSeconds * 2;
    b.playerSeconds = playerSeconds;
    return b;
}

TEST(BalanceReportTest, CellsTallyTheirOwnBattlesAndTheMissedGoalsAreNamed) {
    std::vector<BattleRecord> records;
    // Level 1: Warden wins all in good time; Huntress wins half and its battles are short.
    for (int i = 0; i < 4; ++i) records.push_back(Battle("Warden", 1, BattleResult::Won, 12, 200 + i * 10));
    // Wins end at waves 5 and 6, losses at 7 and 8, so only 7 and 8 may turn up among the waves in
    // losses.
    for (int i = 0; i < 4; ++i)
        records.push_back(Battle("Huntress", 1, i < 2 ? BattleResult::Won : BattleResult::Lost, 5 + i, 100));
    records.push_back(Battle("Warden", 2, BattleResult::Won, 12, 200));
    records.push_back(Battle("Warden", 2, BattleResult::Stuck, 3, 0));
    records.back().seed = 77;
    // Two kings on two levels make four cells, including one for Huntress at level 2, where no
    // battle was recorded.
    const BalanceReport report = BalanceReport::From(records, {"Warden", "Huntress"}, {1, 2}, 4);

    const game::sim::BalanceCell* warden = report.Find("Warden", 1);
    const game::sim::BalanceCell* huntress = report.Find("Huntress", 1);
    ASSERT_TRUE(warden && huntress);
    EXPECT_EQ(warden->wins, 4);
    // The times are 200, 210, 220 and 230, so the median is the mean of the middle two, 215.
    EXPECT_DOUBLE_EQ(warden->medianPlayerSeconds, 215);
    EXPECT_DOUBLE_EQ(warden->meanLivesInWins, 2);
    EXPECT_TRUE(warden->wavesInLosses.empty());
    EXPECT_EQ(huntress->wins, 2);
    EXPECT_EQ(huntress->wavesInLosses, (std::vector<int>{7, 8}));
    // Warden's 4 of 4 less Huntress's 2 of 4 gives 0.5.
    EXPECT_DOUBLE_EQ(report.Spread(1), 0.5);
    EXPECT_FALSE(report.Sound()) << "a stuck battle";

    std::string misses;
    for (const std::string& m : report.Misses()) misses += m + "\n";
    // Six wins in the level's eight battles make 75 %, under the 0.9 at which level 1's band
    // begins.
    EXPECT_NE(misses.find("level 1: the bot wins 75 %"), std::string::npos) << misses;
    EXPECT_NE(misses.find("level 1: the kings' win rates lie 50 % apart"), std::string::npos) << misses;
    EXPECT_NE(misses.find("level 1: Huntress's battles last 100"), std::string::npos) << misses;
    EXPECT_EQ(misses.find("Warden's battles"), std::string::npos) << misses;

    const std::string md = report.ToMarkdown("spinward balance");
    EXPECT_NE(md.find("| 1 | Huntress | 50 % (2/4) |"), std::string::npos) << md;
    EXPECT_NE(md.find(" of 12 (7-8) |"), std::string::npos) << "the losses' waves with their range\n" << md;
    const engine::Json json = report.ToJson("spinward balance");
    EXPECT_EQ(json["cells"].size(), 4u);
    EXPECT_EQ(json["cells"][2]["stuck"], 1);
    // Cells run by level and then by king, so index 2 is Warden at level 2. Battles in a cell
    // count from zero, so its second one is 1.
    EXPECT_EQ(json["cells"][2]["stuckBattles"][0], 1) << "the stuck one is the Warden's second battle there";
    EXPECT_NE(md.find("- stuck: Warden's battle 1 at level 2 (seed 77)"), std::string::npos) << md;
}

TEST(BalanceReportTest, ABattleCrossesThePipeUnchangedAndGarbageIsRefused) {
    BattleRecord b = Battle("ValkyrieQueen", 9, BattleResult::Lost, 11, 321.5);
    b.seed = game::sim::BalanceSeed({"ValkyrieQueen", 9, 4});
    b.opponent = "Warden";
    b.unlockedKing = "BearChief";
    BattleRecord back;
    // Comparing both records as JSON text covers each field that BattleToJson writes without
    // listing them here.
    ASSERT_TRUE(game::sim::BattleFromJson(game::sim::BattleToJson(b), back));
    EXPECT_EQ(engine::ToJsonText(game::sim::BattleToJson(back)),
              engine::ToJsonText(game::sim::BattleToJson(b)));
    // All three texts are valid JSON, so ParseJson accepts them and the refusal must come from
    // BattleFromJson: an array, an object without fields, and a seed of the wrong type.
    for (const char* text : {"[]", "{}", R"({"seed":"x","level":1})"}) {
        BattleRecord r;
        EXPECT_FALSE(game::sim::BattleFromJson(*engine::ParseJson(text), r)) << text;
    }
}

TEST(BalanceReportTest, ABattlesSeedDependsOnItsKingLevelAndNumberOnly) {
    using game::sim::BalanceSeed;
    // The same three inputs must give the same seed. Each line after this changes just one of
    // them: the number, the level, then the king.
    EXPECT_EQ(BalanceSeed({"Warden", 3, 1}), BalanceSeed({"Warden", 3, 1}));
    EXPECT_NE(BalanceSeed({"Warden", 3, 1}), BalanceSeed({"Warden", 3, 2}));
    EXPECT_NE(BalanceSeed({"Warden", 3, 1}), BalanceSeed({"Warden", 31, 1}));
    EXPECT_NE(BalanceSeed({"Warden", 3, 1}), BalanceSeed({"Huntress", 3, 1}));
}

}  // namespace
