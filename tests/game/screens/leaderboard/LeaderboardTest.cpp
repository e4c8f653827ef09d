// The leaderboard panel on the real canvas and the stored league table.
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollRect.h"
#include "game/meta/Ranking.h"
#include "game/screens/ScreenFixture.h"
#include "game/screens/leaderboard/LeaderboardElement.h"
#include "game/screens/leaderboard/LeaderboardUI.h"

namespace {

using game::CanvasController;
using game::LeaderboardElement;
using game::LeaderboardUI;
namespace Ranking = game::PlayerData::Ranking;
namespace Stats = game::PlayerData::PlayerStats;

// Checks the leaderboard panel against the stored league table. The stored rows run from the
// lowest score to the highest while the panel lists the highest first, so expected places are
// counted from the end of the list. Each test writes the trophies and the table before Open,
// because the panel takes its rows, division and scroll position from them when it opens. Calling
// Open again refreshes the same panel.
class LeaderboardTest : public ScreenTest {
protected:
    LeaderboardUI* Open() {
        CanvasController::Open(CanvasController::Panels::Leaderboard);
        return CanvasController::GetPanel<LeaderboardUI>();
    }
    static int Active(const LeaderboardUI& ui) {
        int n = 0;
        // Counts the rows that are showing, which is not the same as the number of elements held;
        // the reopening check looks at both.
        for (const auto& e : ui.elements) n += e->node()->ActiveSelf() ? 1 : 0;
        return n;
    }
    // The row lies wholly inside the scroll view.
    static bool InView(const LeaderboardUI& ui, const LeaderboardElement& row) {
        // Both rectangles are in canvas coordinates, so the row's position already includes the
        // scroll offset. Only the vertical extent is compared.
        const engine::Rect v = ui.scroll->node()->GetComponent<engine::RectTransform>()->CanvasRect();
        const engine::Rect r = row.node()->GetComponent<engine::RectTransform>()->CanvasRect();
        return r.y >= v.y - 0.01f && r.y + r.height <= v.y + v.height + 0.01f;
    }
};

TEST_F(LeaderboardTest, ThePlayersFramedRowShowsItsPlaceFromTheTopAndIsScrolledIntoView) {
    Stats::PlayerName.value("Me");
    Ranking::rankList.value(Ranking::GetDefaultRanking());  // around 0 trophies
    Stats::PlayerRank.value(50);
    const auto rows = Ranking::GetRanksWithPlayer();
    // PlayerPosition counts from the low end, starting at 0. With 100 rows and position 40, 100 -
    // 1 - 40 = 59 rows are above the player, who is shown in place 60.
    const int above = static_cast<int>(rows.size()) - 1 - Ranking::PlayerPosition();
    LeaderboardUI* ui = Open();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->division->text, "Division 1");
    ASSERT_EQ(Active(*ui), 100);
    EXPECT_EQ(ui->PlayerPlace(), above + 1);
    // PlayerElement is an index into the elements and starts at 0, whereas PlayerPlace is the
    // number shown and starts at 1.
    const LeaderboardElement& me = *ui->elements[static_cast<size_t>(ui->PlayerElement())];
    EXPECT_TRUE(me.IsPlayer());
    EXPECT_EQ(me.bg->color, LeaderboardElement::kPlayerColor);
    EXPECT_TRUE(me.frame->ActiveInHierarchy());
    EXPECT_EQ(me.playerName->text, "Me");
    EXPECT_EQ(me.position->text, std::to_string(above + 1) + ".");
    EXPECT_EQ(ui->elements[0]->position->text, "1.");
    EXPECT_EQ(ui->elements[0]->score->text, std::to_string(rows.back().score));
    EXPECT_EQ(ui->elements[0]->bg->color, LeaderboardElement::kOtherColor);
    EXPECT_FALSE(ui->elements[0]->frame->ActiveInHierarchy());
    EXPECT_TRUE(InView(*ui, me));

    // Reopened: the same rows, one element per row.
    Open();
    // A second opening must reuse the elements; appending new ones would give 200.
    EXPECT_EQ(ui->elements.size(), 100u);
    EXPECT_EQ(Active(*ui), 100);
    EXPECT_EQ(ui->PlayerPlace(), above + 1);
}

TEST_F(LeaderboardTest, PassingTheTopScoreOpensTheNextDivisionAroundThePlayer) {
    Ranking::rankList.value(Ranking::GetDefaultRanking());
    // The last entry holds the top score, so one trophy more is just enough to pass the table.
    Stats::PlayerRank.value(Ranking::rankList.value().back().score + 1);
    // Raised by hand because the trophies are written directly here; opening the panel has to
    // clear it.
    game::GameManager::reachedNewLeaderboardDivision = true;
    LeaderboardUI* ui = Open();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->division->text, "Division 2");
    EXPECT_FALSE(game::GameManager::reachedNewLeaderboardDivision);
    // The new table starts at most 3 trophies below the player: with 500 trophies its lowest score
    // is 497 or more. That is why the place is expected beyond 90.
    EXPECT_GE(Ranking::rankList.value().front().score, Stats::PlayerRank.value() - 3);
    // The player is near the bottom of the new table and still in view.
    EXPECT_GT(ui->PlayerPlace(), 90);
    EXPECT_TRUE(InView(*ui, *ui->elements[static_cast<size_t>(ui->PlayerElement())]));

    // Trophies equal to the top score put the player above that row, on top.
    Stats::PlayerRank.value(Ranking::rankList.value().back().score);
    Open();
    EXPECT_EQ(ui->PlayerPlace(), 1);
    EXPECT_TRUE(InView(*ui, *ui->elements[0]));
}

}  // namespace
