/*
 * Checks the made-up leaderboard around the player: how a table is built, how it drifts after
 * battles and when the next one opens. Trophies are set through the stored PlayerRank, UpdateRanks
 * then builds or moves the stored table, and the tests read it back. Tables hold only the other
 * players, sorted from lowest to highest score, and the player's row is added on reading. Random
 * results are checked by limits instead of exact values.
 */
#include <algorithm>
#include <map>
#include <regex>

#include "game/content/GameSettings.h"
#include "game/meta/MetaTestSupport.h"
#include "game/meta/Ranking.h"
#include "game/save/PlayerData.h"

using namespace game;
namespace Ranking = game::PlayerData::Ranking;
namespace Stats = game::PlayerData::PlayerStats;

namespace {

// The pattern is compiled once and must match the whole name, with exactly seven digits.
bool IsNumberedName(const std::string& name) {
    static const std::regex numbered("Player#[0-9]{7}");
    return std::regex_match(name, numbered);
}

bool SortedByScore(const std::vector<Rank>& list) {
    return std::is_sorted(list.begin(), list.end(),
                          [](const Rank& a, const Rank& b) { return a.score < b.score; });
}

// The name comes from the row count before the push, so scores 10 and 20 become R0 and R1. The
// scores must be given in rising order, since nothing sorts them here.
std::vector<Rank> Rows(std::initializer_list<int> scores) {
    std::vector<Rank> rows;
    for (int s : scores) rows.push_back({"R" + std::to_string(rows.size()), 0, s});
    return rows;
}

}  // namespace

class RankingTest : public MetaTest {
protected:
    // Builds tiers around `trophies` and checks what every tier must hold.
    std::vector<Rank> CheckedTier(int trophies) {
        // The builder gets no trophies as an argument and takes them from this stored value, so it
        // has to be set first.
        Stats::PlayerRank.value(trophies);
        std::vector<Rank> old = Rows({1, 2});
        std::vector<Rank> tier = Ranking::BuildNewTier(old);
        // The old table is passed by reference and is left empty by the build.
        EXPECT_TRUE(old.empty());
        EXPECT_EQ(tier.size(), 99u);
        EXPECT_TRUE(SortedByScore(tier));
        for (const Rank& row : tier) {
            EXPECT_GE(row.score, trophies - 3);
            EXPECT_LE(row.score, trophies + 102);
            EXPECT_GE(row.profilePic, 0);
            EXPECT_LT(row.profilePic, GameSettings::ProfilePicsCount());
            EXPECT_TRUE(row.score >= 50 || IsNumberedName(row.name)) << row.name;
        }
        return tier;
    }
};

TEST_F(RankingTest, FreshInstallBuildsTheFirstTierAroundZeroTrophies) {
    // An empty table has no best score to pass, so this is false although the next call still
    // builds a table and moves the board to 1.
    EXPECT_FALSE(Ranking::HasReachedNewDivision());
    Ranking::UpdateRanks();
    const std::vector<Rank>& table = Ranking::rankList.value();
    ASSERT_EQ(table.size(), 99u);
    EXPECT_TRUE(SortedByScore(table));
    EXPECT_LE(table.front().score, 2);
    EXPECT_GE(table.back().score, 97);
    EXPECT_EQ(Ranking::rankBoardIdx.value(), 1);
    // Searching backwards from position 0 only matches at the start, so this tests the beginning
    // of the stored text.
    EXPECT_EQ(Stored("Ranking.List").rfind(R"({"list":[{"name":")", 0), 0u);
    for (const Rank& row : table) EXPECT_TRUE(row.score >= 50 || IsNumberedName(row.name)) << row.name;
    EXPECT_EQ(Problems(), 0);
}

TEST_F(RankingTest, TiersSpanAHundredTrophiesAboveThePlayer) {
    for (int trophies : {0, 37, 1000, -40}) CheckedTier(trophies);
}

TEST_F(RankingTest, NumberedNamesGetRarerWithHigherScores) {
    // Below 50 always numbered; below 150 three in four; from 150 one in three.
    struct Case {
        int trophies;
        int minNumbered, maxNumbered;
    };
    // Around -200 the highest score is -98, so all 99 names are numbered. Around 50 most rows fall
    // under three in four, about 74 names, and around 1000 one in three gives about 33.
    const Case cases[] = {{-200, 99, 99}, {50, 55, 90}, {1000, 18, 48}};
    for (const Case& c : cases) {
        const std::vector<Rank> tier = CheckedTier(c.trophies);
        const int numbered = static_cast<int>(
            std::count_if(tier.begin(), tier.end(), [](const Rank& r) { return IsNumberedName(r.name); }));
        EXPECT_GE(numbered, c.minNumbered) << c.trophies;
        EXPECT_LE(numbered, c.maxNumbered) << c.trophies;
    }
}

TEST_F(RankingTest, NumberedNameAvoidsNamesOfTheStoredTable) {
    engine::Random::Seed(99);
    const std::string first = Ranking::GetRandomPlayerNameNumber();
    EXPECT_TRUE(IsNumberedName(first));
    Ranking::rankList.value({{first, 0, 10}});
    // The same seed would draw the first name again. It is now in the stored table, so the
    // generator has to move on to another.
    engine::Random::Seed(99);
    const std::string second = Ranking::GetRandomPlayerNameNumber();
    EXPECT_TRUE(IsNumberedName(second));
    EXPECT_NE(second, first);
}

TEST_F(RankingTest, DivisionIsReachedOnlyAboveTheBestScore) {
    struct Case {
        std::vector<Rank> table;
        int trophies;
        bool reached;
    };
    // The score must be passed, not just matched: 30 against a best of 30 stays, 31 moves on.
    const Case cases[] = {
        {{}, 500, false},
        {Rows({10, 20, 30}), 30, false},
        {Rows({10, 20, 30}), 31, true},
        {Rows({10, 20, 30}), -5, false},
    };
    for (const Case& c : cases) {
        Ranking::rankList.value(c.table);
        Stats::PlayerRank.value(c.trophies);
        EXPECT_EQ(Ranking::HasReachedNewDivision(), c.reached) << c.trophies;
    }
}

TEST_F(RankingTest, PlayerRowGoesAfterEveryEqualScore) {
    struct Case {
        std::vector<Rank> table;
        int trophies;
        int position;
    };
    // The position equals the number of rows with a score not above the player's: 20 against 10,
    // 20, 20, 30 gives 3.
    const Case cases[] = {
        {{}, 0, 0},
        {Rows({10, 20, 20, 30}), 5, 0},
        {Rows({10, 20, 20, 30}), 20, 3},
        {Rows({10, 20, 20, 30}), 30, 4},  // equal to the best: last, at the top of the board
        {Rows({10, 20, 20, 30}), 99, 4},
    };
    Stats::PlayerName.value("Me");
    Stats::PlayerProfilePicIdx.value(2);
    for (const Case& c : cases) {
        Ranking::rankList.value(c.table);
        Stats::PlayerRank.value(c.trophies);
        EXPECT_EQ(Ranking::PlayerPosition(), c.position) << c.trophies;
        const std::vector<Rank> withMe = Ranking::GetRanksWithPlayer();
        ASSERT_EQ(withMe.size(), c.table.size() + 1);
        EXPECT_EQ(withMe[static_cast<size_t>(c.position)], (Rank{"Me", 2, c.trophies}));
        // The player's row goes into a copy. If it reached the stored table, it would be there
        // twice on the next call.
        EXPECT_EQ(Ranking::rankList.value(), c.table) << "the stored table stays as it was";
    }
}

TEST_F(RankingTest, BetweenDivisionsScoresOnlyDrift) {
    Stats::PlayerRank.value(200);
    // Builds the first table, so the loop below sees drift alone. Its best score is at least 297
    // and can lose at most 50 in ten rounds, so 200 trophies never open a new division.
    Ranking::UpdateRanks();
    int changed = 0;
    for (int battle = 0; battle < 10; ++battle) {
        // A copy, because the update changes the stored table.
        const std::vector<Rank> before = Ranking::rankList.value();
        Ranking::UpdateRanks();
        const std::vector<Rank>& after = Ranking::rankList.value();
        ASSERT_EQ(after.size(), before.size());
        EXPECT_TRUE(SortedByScore(after));
        // Rows can change places when they are sorted again, so scores are compared by name.
        std::map<std::string, int> old;
        for (const Rank& r : before) old[r.name] = r.score;
        for (const Rank& r : after) {
            ASSERT_EQ(old.count(r.name), 1u) << r.name;
            const int delta = r.score - old[r.name];
            EXPECT_GE(delta, -5);
            EXPECT_LE(delta, 4);
            changed += delta != 0;
        }
    }
    // About one row in ten moves (a few of those by zero).
    EXPECT_GT(changed, 50);
    // Ten rounds over 99 rows make 990 chances, so about 99 rows are picked.
    EXPECT_LT(changed, 140);
    EXPECT_EQ(Ranking::rankBoardIdx.value(), 1);
}

TEST_F(RankingTest, PassingTheBestScoreOpensTheNextDivision) {
    Ranking::UpdateRanks();
    // Kept as a number, since the update below replaces the table. With a best of 100 the player
    // gets 101, and the new table starts no lower than 98 and reaches at least 198, so the
    // division is not passed again.
    const int best = Ranking::rankList.value().back().score;
    Stats::PlayerRank.value(best + 1);
    ASSERT_TRUE(Ranking::HasReachedNewDivision());
    Ranking::UpdateRanks();
    EXPECT_EQ(Ranking::rankBoardIdx.value(), 2);
    EXPECT_EQ(StoredInt("Ranking.rankBoardIdx"), 2);
    const std::vector<Rank>& table = Ranking::rankList.value();
    ASSERT_EQ(table.size(), 99u);
    EXPECT_GE(table.front().score, best + 1 - 3);
    EXPECT_GE(table.back().score, best + 1 + 97);
    EXPECT_FALSE(Ranking::HasReachedNewDivision());
}

TEST_F(RankingTest, DebugListCountsPlacesFromTheTop) {
    Ranking::rankBoardIdx.value(3);
    Ranking::rankList.value({{"Ann", 0, 10}, {"Bob", 0, 30}});
    Stats::PlayerName.value("Me");
    Stats::PlayerRank.value(20);
    Ranking::DebugList();
    // The table is stored lowest first, but places count down to 1 at the end, with the player
    // merged in at 20.
    EXPECT_EQ(log.Count("Leaderboard tier: 3\n3: 10 -> Ann\n2: ME!! 20 -> Me\n1: 30 -> Bob",
                        engine::LogLevel::Error),
              1);
}

TEST_F(RankingTest, OpponentIsNeverThePlayersOwnName) {
    Stats::PlayerName.value("Me");
    EXPECT_FALSE(Ranking::PickOpponent().has_value());
    Ranking::rankList.value({{"Me", 0, 10}, {"Ann", 1, 12}, {"Me", 0, 14}});
    // The pick is random, so one draw could avoid the two "Me" rows by luck; twenty make that
    // unlikely.
    for (int i = 0; i < 20; ++i) {
        const std::optional<Rank> opponent = Ranking::PickOpponent();
        ASSERT_TRUE(opponent.has_value());
        EXPECT_EQ(*opponent, (Rank{"Ann", 1, 12}));
    }
}
