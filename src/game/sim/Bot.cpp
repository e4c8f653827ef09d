/*
 * Drives the game one frame at a time: Act plays the next step of a queued gesture or, with the
 * queue empty, reads the game state into a phase and takes one decision. What the screen offers
 * comes first; the fallbacks run when ActOnScreen finds nothing, and they wait out a delay counted
 * from phaseSince_. Gestures end in Touched, which queues a pause and restarts that delay. Two
 * game hooks report back: a battle's start, and a card landing on a tile, which clears the drops
 * held as refused.
 */
#include "game/sim/Bot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "game/board/BoardTile.h"
#include "game/board/Grid.h"
#include "game/board/GridElement.h"
#include "game/content/CardAsset.h"
#include "game/content/KingAsset.h"
#include "game/flow/FlowHooks.h"
#include "game/flow/GameManager.h"
#include "game/opponent/EnemyManager.h"
#include "game/save/PlayerData.h"
#include "game/sim/BotStrategy.h"

namespace game::sim {
namespace {

using State = GameManager::GameState;

// Added to kPatience in PlaceWithoutScreens, which therefore acts after 3.0 + 3.5 = 6.5 unscaled
// seconds, for a gift as well as for the opening.
constexpr float kLevelGoalSeconds = 3.5f;

// The selected king's deck, as the card screens deal from it.
std::vector<CardId> Deck() {
    const KingAsset* king = KingId{PlayerData::Cards::selectedKing.value()}.value();
    return king ? king->deck : std::vector<CardId>{};
}

// Takes the drawn entry out of the pool, so later draws from the same pool can't return it again.
// An empty pool gives a card with the default id, which the opening hand skips by its empty name.
CardData Draw(std::vector<CardId>& pool) {
    if (pool.empty()) return {};
    const int i = engine::Random::Range(0, static_cast<int>(pool.size()));
    CardData card{pool[static_cast<size_t>(i)], 0};
    pool.erase(pool.begin() + i);
    return card;
}

}  // namespace

// Both hooks are static and registered under this as the key, by which the destructor removes
// them; left in place, they would call into a destroyed bot.
Bot::Bot(engine::Scene& scene) : scene_(scene), eyes_(scene) {
    GameManager::OnGameStarted.Add([this] { OnGameStarted(); }, this);
    Grid::OnCardWasAddedToTile.Add([this](BoardTile*, const CardData& card) { OnCardPlaced(card); }, this);
}

Bot::~Bot() {
    GameManager::OnGameStarted.RemoveAll(this);
    Grid::OnCardWasAddedToTile.RemoveAll(this);
    hands_.Cancel();
}

void Bot::OnGameStarted() {
    battleStarted_ = true;
    unitsBuilt_ = 0;
}

// The board shows every card that lands on it; unit cards are the units built.
void Bot::OnCardPlaced(const CardData& card) {
    // A landed card changes the board, so a drop refused before may be accepted now. This also
    // removes the drop PlayHand noted for this very card, which leaves only refused ones in the
    // list.
    triedDrops_.clear();
    const CardKnowledge k = Know(card.cardId.name);
    if (k.cardType == CardType::Tile && k.tileType == TileType::Unit) ++unitsBuilt_;
}

// Must follow the gesture it belongs to, because the pause goes to the end of the queue. At 1/60 s
// a frame, 0.5 s of thought becomes 30 empty steps; rounding up keeps the pause from falling
// short.
void Bot::Touched() {
    const float frame = engine::Time::fixedFrameDelta() > 0 ? engine::Time::fixedFrameDelta() : 1.0f / 60.0f;
    hands_.Pause(static_cast<int>(std::ceil(kThinkSeconds / frame)));
    phaseSince_ = engine::Time::unscaledTime();
}

// False when the save names no known king or no reachable button reads its display name;
// ActOnScreen then tries the other buttons.
bool Bot::PickKing() {
    const KingAsset* selected = KingId{PlayerData::Cards::selectedKing.value()}.value();
    ButtonView king;
    if (!selected || !eyes_.FindButton(selected->displayName, king)) return false;
    hands_.Tap(king.screen.Center());
    Touched();
    return true;
}

// Unscaled time keeps the wait the same length when the battle runs at a higher speed.
bool Bot::Waited(float seconds) const {
    return engine::Time::unscaledTime() - phaseSince_ >= seconds;
}

// A name is kept once, however often the step is taken.
void Bot::Shortcut(const std::string& what) {
    if (std::find(shortcuts_.begin(), shortcuts_.end(), what) == shortcuts_.end()) shortcuts_.push_back(what);
}

// The phase follows what the battle shows: its state and whether it has begun.
void Bot::Observe() {
    Phase next = phase_;
    switch (GameManager::State()) {
        case State::Playing:
            next = Phase::Playing;
            break;
        case State::PlacingCards:
            next = Phase::Gift;
            break;
        // The state Menu covers three phases, so the phase before it decides. Coming from Playing
        // it means the result, which lasts until the Main screen is open; from the menu phase, a
        // started battle means the opening.
        case State::Menu:
            if (phase_ == Phase::Playing) {
                next = Phase::Result;
            } else if (phase_ == Phase::Result && eyes_.OpenScreen("Main")) {
                next = Phase::Menu;
                // Without this reset the next look would take the finished battle for a new
                // opening.
                battleStarted_ = false;
            } else if (battleStarted_ && phase_ == Phase::Menu)
                next = Phase::Opening;
            break;
    }
    if (next != phase_) {
        // Refusals and the waiting time belong to one phase; carried over, they would block cards
        // or let a fallback act too early.
        phase_ = next;
        triedDrops_.clear();
        triedTaps_.clear();
        phaseSince_ = engine::Time::unscaledTime();
    }
}

void Bot::Act() {
    // No look is taken while a gesture or its pause runs, so a decision can't rest on a
    // half-finished drag.
    if (hands_.Busy()) {
        hands_.Step();
        return;
    }
    Observe();
    if (!ActOnScreen()) {
        switch (phase_) {
            case Phase::Menu:
                StartWithoutScreen();
                break;
            case Phase::Opening:
            case Phase::Gift:
                PlaceWithoutScreens();
                break;
            case Phase::Result:
                ContinueWithoutScreen();
                break;
            case Phase::Playing:
                break;
        }
    }
    // Sends the first event of a gesture chosen just now in this same frame.
    hands_.Step();
}

bool Bot::TapButton(const std::string& screen, const std::string& label) {
    ButtonView button;
    if (!eyes_.FindButton(label, button, screen)) return false;
    hands_.Tap(button.screen.Center());
    Touched();
    return true;
}

// The chain stops at the first success, so one look queues at most one gesture. The speed button
// comes last and is found only while its label reads x1.
bool Bot::ActOnScreen() {
    if (eyes_.OpenScreen("KingSelect") && PickKing()) return true;
    if (TapButton("GameOver", "continue") || TapButton("UnlockNewKing", "collect") ||
        TapButton("Main", "play"))
        return true;
    if (PlayHand() || TakeOffer()) return true;
    // Twice the speed, as an impatient player sets it; the game puts it back to 1 after each battle.
    return TapButton("Ingame", "x1");
}

// p.cell serves directly as a position in board, since Board gives each cell an index equal to its
// place in the list.
bool Bot::PlaceWithoutScreen(const CardData& card) {
    const std::vector<CellView> board = eyes_.Board();
    const Placement p = BotStrategy::Place(card, board);
    if (p.cell < 0) return false;
    GridElement* cell = board[static_cast<size_t>(p.cell)].cell;
    if (!cell->AddCard(card)) return false;
    if (Grid* grid = scene_.FindComponent<Grid>(true)) grid->OnPlacedCard(cell->boardTile.Get(), card);
    return true;
}

void Bot::StartWithoutScreen() {
    if (!Waited(kPatience)) return;
    // No play button: start the battle as the menu's play action does.
    Shortcut("start battle");
    FlowHooks::OpenPanel(FlowHooks::Panels::Ingame);
    FlowHooks::CloseAllOverlays();
    if (EnemyManager* opponent = scene_.FindComponent<EnemyManager>(true)) opponent->LoadKing();
    if (GameManager* gm = GameManager::Instance()) gm->StartGame();
    // Restarts the patience, so if no battle begins, the next attempt comes 3 s later rather than
    // on the next frame.
    phaseSince_ = engine::Time::unscaledTime();
}

// Compares with the previous call, whenever that was: the same number of cells, each moved by less
// than half a pixel. The first call and an empty board count as not steady.
bool Bot::BoardSteady(const std::vector<CellView>& board) {
    std::vector<engine::Vec2> points;
    for (const CellView& c : board) points.push_back(c.screen);
    bool steady = points.size() == lastBoard_.size() && !points.empty();
    for (size_t i = 0; steady && i < points.size(); ++i)
        steady = engine::Vec2::Distance(points[i], lastBoard_[i]) < 0.5f;
    lastBoard_ = std::move(points);
    return steady;
}

bool Bot::Tried(const std::string& card, int cell) const {
    return std::find(triedDrops_.begin(), triedDrops_.end(), std::make_pair(card, cell)) != triedDrops_.end();
}

bool Bot::PlayHand() {
    const std::vector<CardView> hand = eyes_.Cards("CardSelect");
    if (hand.empty()) return false;
    const std::vector<CellView> board = eyes_.Board();
    // True although nothing was queued: a hand is showing, so neither the offer nor a fallback may
    // act while the cells still move.
    if (!BoardSteady(board)) return true;
    int bestCard = -1;
    Placement best;
    for (size_t i = 0; i < hand.size(); ++i) {
        // Only cells the finger can reach, and no drop the game has refused already.
        std::vector<CellView> reachable = board;
        for (CellView& c : reachable) {
            engine::Vec2 lift;
            if (!BotEyes::DropPoint(c.screen, lift) || Tried(hand[i].card.cardId.name, c.index))
                c.onScreen = false;
        }
        const Placement p = BotStrategy::Place(hand[i].card, reachable);
        // The strict comparison keeps the earlier card of the hand when two score the same.
        if (p.cell >= 0 && (bestCard < 0 || p.score > best.score)) {
            bestCard = static_cast<int>(i);
            best = p;
        }
    }
    if (bestCard < 0) return false;
    const CardView& card = hand[static_cast<size_t>(bestCard)];
    engine::Vec2 lift;
    BotEyes::DropPoint(board[static_cast<size_t>(best.cell)].screen, lift);
    // Noted before the outcome is known. If the card lands, OnCardPlaced clears the list; if it
    // returns to the hand, the entry stays and the next look picks another card or cell.
    triedDrops_.emplace_back(card.card.cardId.name, best.cell);
    hands_.Drag(card.screen, lift);
    Touched();
    return true;
}

bool Bot::TakeOffer() {
    std::vector<CardView> offers = eyes_.Cards("NewCard");
    // Leaves out cards already tapped in this phase, so a tap the game ignored leads to another
    // card. The stored node pointers are only compared, not followed, so a node that is gone does
    // no harm here.
    offers.erase(std::remove_if(offers.begin(), offers.end(),
                                [this](const CardView& c) {
                                    return std::find(triedTaps_.begin(), triedTaps_.end(), c.node) !=
                                           triedTaps_.end();
                                }),
                 offers.end());
    if (offers.empty()) return false;
    const std::vector<CellView> board = eyes_.Board();
    std::vector<CardData> cards;
    for (const CardView& c : offers) cards.push_back(c.card);
    const int pick = BotStrategy::ChooseOffer(cards, board);
    ButtonView reroll;
    if (BotStrategy::Place(cards[static_cast<size_t>(pick)], board).cell < 0 &&
        eyes_.FindButton("reroll", reroll, "NewCard")) {
        // Nothing offered fits the board: a new offer is worth a reroll.
        hands_.Tap(reroll.screen.Center());
        // The new offer may show its cards on the same nodes, which would otherwise count as
        // tapped already.
        triedTaps_.clear();
        Touched();
        return true;
    }
    const CardView& card = offers[static_cast<size_t>(pick)];
    triedTaps_.push_back(card.node);
    hands_.Tap(card.screen);
    Touched();
    return true;
}

void Bot::PlaceWithoutScreens() {
    // The opening's level goal stands 3.33 s before the hand is dealt.
    if (!Waited(kPatience + kLevelGoalSeconds)) return;
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    std::vector<CardId> pool = Deck();
    if (phase_ == Phase::Opening) {
        // No hand on the screen: the opening hand's unit, tile and third card, put down in turn.
        Shortcut("opening hand");
        // The pools overlap: a unit tile goes into both units and tiles, and each draw shrinks its
        // own pool only, so the first two cards can be the same.
        std::vector<CardId> units, tiles, spells;
        for (const CardId& c : pool) {
            const CardKnowledge k = Know(c.name);
            if (k.cardType == CardType::Spell)
                spells.push_back(c);
            else if (k.tileType == TileType::Unit)
                units.push_back(c);
            if (k.cardType == CardType::Tile && k.tileType != TileType::King) tiles.push_back(c);
        }
        const CardData unit = Draw(units);
        const CardData tile = Draw(tiles);
        // At level index 0 the unit is put down a second time in place of a spell, giving unit,
        // tile, unit.
        const CardData third = PlayerData::Levels::SelectedLevelIdx.value() == 0 ? unit : Draw(spells);
        for (const CardData& c : {unit, tile, third})
            if (!c.cardId.name.empty()) PlaceWithoutScreen(c);
    } else {
        // No offer on the screen: three cards of the deck, the best one taken and put down.
        Shortcut("card gift");
        std::vector<CardData> offered;
        for (int i = 0; i < 3 && !pool.empty(); ++i) offered.push_back(Draw(pool));
        const int pick = BotStrategy::ChooseOffer(offered, eyes_.Board());
        if (pick >= 0) PlaceWithoutScreen(offered[static_cast<size_t>(pick)]);
    }
    // Reached whether or not a card found a cell, so a full board or an empty deck doesn't hold
    // the battle up.
    gm->ResumeGame();
}

void Bot::ContinueWithoutScreen() {
    if (!Waited(GameManager::kGameOverPopupDelay + kPatience)) return;
    if (eyes_.OpenScreen("GameOver") || eyes_.OpenScreen("UnlockNewKing")) {
        // With a result popup open the bot allows 30 s beyond the popup's delay instead of 3 s,
        // leaving time for its button to become reachable. A tap in between restarts the count.
        if (!Waited(GameManager::kGameOverPopupDelay + 10 * kPatience)) return;
    }
    // No way on from the result on the screen: back to the menu as continue does.
    Shortcut("continue");
    if (GameManager* gm = GameManager::Instance()) gm->GoToMenu();
    // The phase is set by hand here, so the flag must fall with it; otherwise Observe would go
    // from Menu straight to Opening.
    battleStarted_ = false;
    phase_ = Phase::Menu;
    phaseSince_ = engine::Time::unscaledTime();
}

}  // namespace game::sim
