#include "game/sim/MenuWalker.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/flow/GameManager.h"
#include "game/save/PlayerData.h"
#include "game/screens/kings/KingSelectButton.h"
#include "game/screens/kings/KingSelectPopup.h"
#include "game/screens/menu/BottomBarUI.h"
#include "game/screens/talents/TalentCardsOverlay.h"
#include "game/screens/talents/TalentCardsUI.h"
#include "game/sim/SimReport.h"

namespace game::sim {
namespace {

// Real seconds of thought after a tap, as the battle bot takes them.
constexpr float kThinkSeconds = 0.5f;

template <typename T>
T* Under(engine::Node* screen) {
    return screen ? screen->GetComponent<T>() : nullptr;
}

}  // namespace

MenuWalker::MenuWalker(engine::Scene& scene) : scene_(scene), eyes_(scene) {}

MenuWalker::~MenuWalker() {
    hands_.Cancel();
}

bool MenuWalker::Act() {
    if (hands_.Busy()) {
        hands_.Step();
        return true;
    }
    if (GameManager::State() != GameManager::GameState::Menu) {
        // A battle is under way: the next menu visit starts afresh.
        EndErrand();
        givenUp_.clear();
        return false;
    }
    if (errand_ == Errand::King && !eyes_.OpenScreen("KingSelect")) {
        // The pick closed the selection and started the battle.
        ++kingPicks_;
        EndErrand();
    }
    bool mine = false;
    if (engine::Node* kings = eyes_.OpenScreen("KingSelect"))
        mine = AtKingSelect(kings);
    else if (engine::Node* talents = eyes_.OpenScreen("TalentCards"))
        mine = AtTalentCards(talents);
    else if (eyes_.OpenScreen("Leaderboard"))
        mine = AtLeaderboard();
    else if (eyes_.OpenScreen("Main"))
        mine = AtMain();
    else
        // Between two screens: an errand waits for the one it leads to.
        mine = errand_ != Errand::None && !ErrandOverdue();
    hands_.Step();
    return mine;
}

void MenuWalker::Tap(engine::Vec2 at, Errand errand) {
    if (errand != errand_) errandTries_ = 0;
    errand_ = errand;
    ++errandTries_;
    errandSince_ = engine::Time::unscaledTime();
    hands_.Tap(at);
    const float frame = engine::Time::fixedFrameDelta() > 0 ? engine::Time::fixedFrameDelta() : 1.0f / 60.0f;
    hands_.Pause(static_cast<int>(std::ceil(kThinkSeconds / frame)));
}

bool MenuWalker::TapButton(const std::string& label, Errand errand) {
    ButtonView button;
    if (!eyes_.FindButton(label, button)) return false;
    Tap(button.screen.Center(), errand);
    return true;
}

bool MenuWalker::Reachable(engine::Node* node, ButtonView& out) const {
    if (!node) return false;
    for (ButtonView& b : eyes_.Buttons())
        if (b.node == node) {
            out = std::move(b);
            return true;
        }
    return false;
}

bool MenuWalker::ErrandOverdue() {
    if (engine::Time::unscaledTime() - errandSince_ < kErrandSeconds) return false;
    if (errandTries_ >= kErrandTries) {
        givenUp_.push_back(errand_);
        EndErrand();
        return true;
    }
    // Tried again from the screen the errand starts on.
    errand_ = Errand::None;
    return true;
}

bool MenuWalker::GivenUp(Errand errand) const {
    return std::find(givenUp_.begin(), givenUp_.end(), errand) != givenUp_.end();
}

void MenuWalker::EndErrand() {
    errand_ = Errand::None;
    errandTries_ = 0;
    drawTapped_ = false;
    onLeaderboardSince_ = -1;
    kingChoice_.clear();
}

bool MenuWalker::AtMain() {
    if (errand_ == Errand::Home) EndErrand();
    if (errand_ != Errand::None) return !ErrandOverdue();
    // The bar's dots tell what a player would look at: a draw to afford, a division reached.
    engine::Node* barNode = eyes_.OpenScreen("BottomBar");
    const BottomBarUI* bar = Under<BottomBarUI>(barNode);
    if (!bar) return false;
    if (!GivenUp(Errand::Draw) && bar->DotShown(BottomBarUI::Buttons::Deck) &&
        TapButton("Deck", Errand::Draw))
        return true;
    if (!GivenUp(Errand::Leaderboard) && bar->DotShown(BottomBarUI::Buttons::LeaderBoard) &&
        TapButton("Leaderboard", Errand::Leaderboard))
        return true;
    // Nothing to do in the menu: the battle bot presses play.
    return false;
}

bool MenuWalker::AtTalentCards(engine::Node* screen) {
    TalentCardsUI* ui = Under<TalentCardsUI>(screen);
    if (!ui) return false;
    if (errand_ == Errand::Draw) {
        errand_ = Errand::None;
        errandTries_ = 0;
    }
    if (errand_ == Errand::Home) return !ErrandOverdue();
    if (ui->IsStaging()) {
        if (drawTapped_) {
            drawTapped_ = false;
            ++talentDraws_;
        }
        // A card's values show behind a screen-wide skip: a tap goes on at once.
        TalentCardsOverlay* overlay = ui->talentCardsOverlay.Get();
        ButtonView skip;
        if (overlay && Reachable(overlay->skipButton ? overlay->skipButton->node() : nullptr, skip))
            Tap(skip.screen.Center(), Errand::None);
        return true;
    }
    if (drawTapped_) {
        // The draw has not begun: the tap may still be on its way, else it missed.
        if (engine::Time::unscaledTime() - errandSince_ < kErrandSeconds) return true;
        drawTapped_ = false;
    }
    ButtonView draw;
    engine::Button* pull = ui->pullCardButton.Get();
    if (pull && TalentCardsUI::CanUpgrade() && Reachable(pull->node(), draw)) {
        Tap(draw.screen.Center(), Errand::None);
        drawTapped_ = true;
        return true;
    }
    // Nothing more to afford (or a draw button out of reach): back to the main menu.
    if (TapButton("Home", Errand::Home)) return true;
    return true;
}

bool MenuWalker::AtLeaderboard() {
    if (errand_ == Errand::Leaderboard) {
        errand_ = Errand::None;
        errandTries_ = 0;
        onLeaderboardSince_ = engine::Time::unscaledTime();
        ++leaderboardVisits_;
    }
    if (errand_ == Errand::Home) return !ErrandOverdue();
    if (onLeaderboardSince_ < 0) onLeaderboardSince_ = engine::Time::unscaledTime();
    if (engine::Time::unscaledTime() - onLeaderboardSince_ < kLeaderboardSeconds) return true;
    TapButton("Home", Errand::Home);
    return true;
}

bool MenuWalker::AtKingSelect(engine::Node* screen) {
    KingSelectPopup* popup = Under<KingSelectPopup>(screen);
    if (!popup) return false;
    if (errand_ == Errand::King && !ErrandOverdue()) return true;
    if (GivenUp(Errand::King)) return false;
    const std::vector<std::string> shown = popup->ShownKings();
    if (shown.empty()) return false;
    if (kingChoice_.empty() || std::find(shown.begin(), shown.end(), kingChoice_) == shown.end())
        kingChoice_ = ChooseKing(shown);
    KingSelectButton* choice = popup->ButtonFor(kingChoice_);
    ButtonView button;
    // The buttons scale in one after the other; the finger waits until the chosen one stands.
    if (!choice || !choice->btn || std::fabs(choice->node()->LocalScale().x - 1) > 0.01f ||
        !Reachable(choice->btn->node(), button))
        return true;
    Tap(button.screen.Center(), Errand::King);
    return true;
}

std::string MenuWalker::ChooseKing(const std::vector<std::string>& shown) const {
    const int any = engine::Random::Range(0, static_cast<int>(shown.size()));
    if (engine::Random::Value() < kTryOtherKing) return shown[static_cast<size_t>(any)];
    // The best share of wins, an untried king counting as even; ties go to the seeded one.
    auto share = [this](const std::string& king) {
        for (const KingRecord& r : kingRecords_)
            if (r.king == king) return (r.wins + 1.0) / (r.battles + 2.0);
        return 0.5;
    };
    std::string best = shown[static_cast<size_t>(any)];
    for (const std::string& king : shown)
        if (share(king) > share(best)) best = king;
    return best;
}

MenuWalker::Tally MenuWalker::Mark() const {
    return {talentDraws_, leaderboardVisits_, PlayerData::Cards::unlockedKings.value()};
}

void MenuWalker::Fill(const Tally& since, BattleRecord& record) {
    if (record.result != BattleResult::Stuck && !record.king.empty()) {
        auto it = std::find_if(kingRecords_.begin(), kingRecords_.end(),
                               [&](const KingRecord& r) { return r.king == record.king; });
        if (it == kingRecords_.end()) it = kingRecords_.insert(kingRecords_.end(), {record.king});
        ++it->battles;
        if (record.result == BattleResult::Won) ++it->wins;
    }
    record.talentDraws = talentDraws_ - since.talentDraws;
    record.leaderboardVisits = leaderboardVisits_ - since.leaderboardVisits;
    for (const std::string& king : PlayerData::Cards::unlockedKings.value())
        if (std::find(since.ownedKings.begin(), since.ownedKings.end(), king) == since.ownedKings.end())
            record.unlockedKing = king;
}

}  // namespace game::sim
