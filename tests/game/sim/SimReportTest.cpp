// The sim's report: the JSON tools read, the tally and what counts as a sound run.
#include <gtest/gtest.h>

#include "game/sim/SimReport.h"

namespace {

using game::sim::BattleRecord;
using game::sim::BattleResult;
using game::sim::SimReport;

// Feeds hand-made battle records to a report and compares what it makes of them: JSON, one-line
// texts and a verdict on the run. No battle is played, so the expected numbers, such as "waves
// 7/10", come straight from the values filled in here. Tests that need more change a copy of this
// record or set the save on the report. The fields for the menu's share are not filled here and
// keep their defaults, which the tests take to mean that nothing happened there.
BattleRecord Battle(BattleResult result, int errors = 0) {
    BattleRecord b;
    b.seed = 3;
    b.level = 2;
    b.king = "Warden";
    b.opponent = "Huntress";
    b.result = result;
    b.waves = 7;
    b.totalWaves = 10;
    b.kingLives = 2;
    b.unitsBuilt = 4;
    b.gameSeconds = 123.45678;
    b.wallSeconds = 1.5;
    b.errors = errors;
    return b;
}

TEST(SimReportTest, JsonCarriesEveryBattleTheSummaryAndTheSave) {
    SimReport report;
    report.battles = {Battle(BattleResult::Won), Battle(BattleResult::Lost), Battle(BattleResult::Stuck)};
    report.save.level = 3;
    report.save.coins = 420;
    report.save.trophies = 6;
    const engine::Json json = report.ToJson();
    // A failed ASSERT ends the test, so the lookups by index below run only when there are three
    // battles to read.
    ASSERT_TRUE(json["battles"].is_array());
    ASSERT_EQ(json["battles"].size(), 3u);
    const engine::Json& first = json["battles"][0];
    for (const char* field : {"seed", "level", "king", "opponent", "result", "waves", "kingLives",
                              "unitsBuilt", "gameSeconds", "wallSeconds"})
        EXPECT_TRUE(first.contains(field)) << field;
    EXPECT_EQ(first["result"], "won");
    EXPECT_EQ(json["battles"][1]["result"], "lost");
    EXPECT_EQ(json["battles"][2]["result"], "stuck");
    // 123.45678 rounds up to 123.457; cutting off the digits would give 123.456. The comparison is
    // between doubles, so a value that went through a float would miss it.
    EXPECT_DOUBLE_EQ(first["gameSeconds"].get<double>(), 123.457) << "seconds to the millisecond";
    EXPECT_EQ(json["summary"]["won"], 1);
    EXPECT_EQ(json["summary"]["lost"], 1);
    EXPECT_EQ(json["summary"]["stuck"], 1);
    EXPECT_EQ(json["save"]["coins"], 420);
    // The argument drops the wall time. The plain call above keeps it, as the field loop requires.
    EXPECT_FALSE(report.ToJson(false)["battles"][0].contains("wallSeconds"));
}

TEST(SimReportTest, AStuckBattleOrAnErrorLineMakesTheRunFail) {
    struct Case {
        std::vector<BattleRecord> battles;
        bool sound;
    };
    // A lost battle is still a sound one. The last case holds a single won battle, so its one
    // error alone must tip the verdict.
    const Case cases[] = {
        {{Battle(BattleResult::Won), Battle(BattleResult::Lost)}, true},
        {{Battle(BattleResult::Won), Battle(BattleResult::Stuck)}, false},
        {{Battle(BattleResult::Won, 1)}, false},
    };
    for (const Case& c : cases) {
        SimReport report;
        report.battles = c.battles;
        EXPECT_EQ(report.Sound(), c.sound) << report.SummaryLine();
    }
}

TEST(SimReportTest, TheBattleLineNamesWhatAPlayerWouldAsk) {
    const std::string line = SimReport::Line(Battle(BattleResult::Won));
    // Each part is searched for on its own, so their order in the line is free but their rounding
    // is not: 123.45678 shows as 123.5 and 1.5 as 1.50.
    for (const char* part : {"level 2", "Warden vs Huntress", "won", "waves 7/10", "king lives 2",
                             "units built 4", "game 123.5 s", "wall 1.50 s"})
        EXPECT_NE(line.find(part), std::string::npos) << part << " in " << line;
    // The menu's share shows only when there was one.
    EXPECT_EQ(line.find("talent draws"), std::string::npos) << line;
    EXPECT_EQ(line.find("unlocked"), std::string::npos) << line;
    BattleRecord walked = Battle(BattleResult::Won);
    walked.talentDraws = 2;
    walked.unlockedKing = "BearChief";
    walked.leaderboardVisits = 1;
    const std::string more = SimReport::Line(walked);
    EXPECT_NE(more.find("talent draws 2"), std::string::npos) << more;
    EXPECT_NE(more.find("unlocked BearChief"), std::string::npos) << more;
    // Just the word is looked for, which leaves the visit count out of the check.
    EXPECT_NE(more.find("leaderboard"), std::string::npos) << more;
}

TEST(SimReportTest, TheSaveTellsLeagueTalentCardsAndKings) {
    SimReport report;
    BattleRecord b = Battle(BattleResult::Won);
    b.talentDraws = 1;
    b.unlockedKing = "Huntress";
    report.battles = {b, Battle(BattleResult::Lost)};
    report.save.league = 2;
    report.save.division = 3;
    report.save.talentCards = 3;
    // Four draws against three cards, and one draw in the battle above: a mix-up of these counts
    // shows in the JSON or in the summary.
    report.save.talentDraws = 4;
    report.save.kings = {"Warden", "Huntress"};
    const engine::Json json = report.ToJson();
    EXPECT_EQ(json["battles"][0]["talentDraws"], 1);
    EXPECT_EQ(json["battles"][0]["unlockedKing"], "Huntress");
    // A battle that unlocked no king has no such key at all, so a reader must test for it first.
    EXPECT_FALSE(json["battles"][1].contains("unlockedKing"));
    EXPECT_EQ(json["save"]["league"], 2);
    EXPECT_EQ(json["save"]["division"], 3);
    EXPECT_EQ(json["save"]["talentCards"], 3);
    EXPECT_EQ(json["save"]["talentDraws"], 4);
    EXPECT_EQ(json["save"]["kings"], engine::Json::array({"Warden", "Huntress"}));
    const std::string summary = report.SummaryLine();
    // Unlike the battle line, this is matched as one piece, so order, commas and the kings'
    // sequence are all fixed.
    EXPECT_NE(summary.find("league 2, division 3, 3 talent cards (4 drawn), kings: Warden, Huntress"),
              std::string::npos)
        << summary;
}

}  // namespace
