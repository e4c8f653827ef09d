#pragma once
// The bot between battles, walking the menus as a player does, only through its finger: from the
// main menu it opens the talent cards (the bottom bar's Deck) whenever a draw is affordable, draws
// there until it cannot, tapping through each card's values, and goes back Home; it looks at the
// leaderboard when its dot lights; and on the king selection it picks one of the kings it owns,
// the one that has won it most so far, now and then another to try (seeded choices). The battle bot takes
// over again where the walker has nothing to do.
#include <string>
#include <vector>

#include "game/sim/BotEyes.h"
#include "game/sim/BotHands.h"

namespace engine {
class Scene;
}

namespace game::sim {

struct BattleRecord;

class MenuWalker {
public:
    // Real seconds an errand may wait for the screen it leads to (a panel's closing and opening
    // animations, a league-up's shine blocking the touch) before it is tried again.
    static constexpr float kErrandSeconds = 4.0f;
    // Tries of one errand before the walker leaves it for this menu visit.
    static constexpr int kErrandTries = 3;
    // The share of king selections that try another king than the best so far.
    static constexpr float kTryOtherKing = 0.2f;
    // Real seconds of a glance at the leaderboard.
    static constexpr float kLeaderboardSeconds = 1.0f;

    explicit MenuWalker(engine::Scene& scene);
    ~MenuWalker();
    MenuWalker(const MenuWalker&) = delete;
    MenuWalker& operator=(const MenuWalker&) = delete;

    // One look and at most one touch; true while the walker has the finger (the battle bot waits
    // this frame). Call once before every frame.
    bool Act();

    // Counts since the walker began, to tell one battle's share by difference.
    struct Tally {
        int talentDraws = 0;
        int leaderboardVisits = 0;
        std::vector<std::string> ownedKings;
    };
    Tally Mark() const;
    // Puts what happened since the mark into the battle's record (draws, the king it unlocked),
    // and learns how the battle's king fared.
    void Fill(const Tally& since, BattleRecord& record);

    int TalentDraws() const { return talentDraws_; }
    int LeaderboardVisits() const { return leaderboardVisits_; }
    // Battles started by a king picked on the king selection.
    int KingPicks() const { return kingPicks_; }

private:
    enum class Errand { None, Draw, Leaderboard, Home, King };

    bool AtMain();
    bool AtTalentCards(engine::Node* screen);
    bool AtLeaderboard();
    bool AtKingSelect(engine::Node* screen);
    // Taps the screen point and starts the errand the tap leads to.
    void Tap(engine::Vec2 at, Errand errand);
    bool TapButton(const std::string& label, Errand errand);
    // The button of that widget node as the finger can reach it; false while it cannot.
    bool Reachable(engine::Node* node, ButtonView& out) const;
    // The errand under way has had its time: tried again, or left after its last try.
    bool ErrandOverdue();
    bool GivenUp(Errand errand) const;
    std::string ChooseKing(const std::vector<std::string>& shown) const;
    void EndErrand();

    engine::Scene& scene_;
    BotEyes eyes_;
    BotHands hands_;
    Errand errand_ = Errand::None;
    float errandSince_ = 0;  // unscaled time of the errand's last tap
    int errandTries_ = 0;
    // Errands left this menu visit after their last try; cleared when a battle starts.
    std::vector<Errand> givenUp_;
    bool drawTapped_ = false;  // the draw button was tapped and the staging has not begun yet
    float onLeaderboardSince_ = -1;
    std::string kingChoice_;  // the king chosen for the open king selection
    int talentDraws_ = 0;
    int leaderboardVisits_ = 0;
    int kingPicks_ = 0;
    struct KingRecord {
        std::string king;
        int battles = 0;
        int wins = 0;
    };
    std::vector<KingRecord> kingRecords_;
};

}  // namespace game::sim
