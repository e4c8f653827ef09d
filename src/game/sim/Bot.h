#pragma once
// A bot that plays like a person: before every frame it looks at the screen (the board, the open
// screens, the cards and buttons on them) and acts only through its finger (BotHands): it drags a
// card of the hand onto a cell, taps an offered card, rerolls, toggles the speed and presses
// continue and play. Where the game has no screen yet for a step, it waits a moment like a
// puzzled player and then takes that step through the game's nearest public call, and counts it.
#include <string>
#include <utility>
#include <vector>

#include "game/content/CardId.h"
#include "game/sim/BotEyes.h"
#include "game/sim/BotHands.h"

namespace engine {
class Scene;
}

namespace game::sim {

class Bot {
public:
    // Unscaled seconds the bot looks for a screen, after its last touch, before it takes the
    // step without one (longer than any opening animation of a screen).
    static constexpr float kPatience = 3.0f;
    // Real seconds of thought after a gesture: a dropped card lands 0.23 s after the finger lifts,
    // and the bot looks again only once it has.
    static constexpr float kThinkSeconds = 0.5f;

    explicit Bot(engine::Scene& scene);
    ~Bot();
    Bot(const Bot&) = delete;
    Bot& operator=(const Bot&) = delete;

    // One look and at most one decision; call once before every frame.
    void Act();

    // This battle so far: unit cards put on the board (new tiles and level-ups).
    int UnitsBuilt() const { return unitsBuilt_; }
    // Steps taken through a public call because no screen offered them, by name.
    const std::vector<std::string>& Shortcuts() const { return shortcuts_; }

private:
    enum class Phase { Menu, Opening, Playing, Gift, Result };

    void OnGameStarted();
    void OnCardPlaced(const CardData& card);
    // A gesture now, and the patience counted from it.
    void Touched();
    // The king to pick on the king selection: the save's selected king.
    bool PickKing();
    void Observe();
    bool Waited(float seconds) const;
    void Shortcut(const std::string& what);
    // Puts a card on the best cell through the board's public calls; false when none takes it.
    bool PlaceWithoutScreen(const CardData& card);

    // The hand on the screen: one card dragged onto its best cell; false when no hand shows.
    bool PlayHand();
    // The offer on the screen: the best card tapped, or a reroll; false when no offer shows.
    bool TakeOffer();
    // True when the board stood still on the screen since the last look (the camera has settled).
    bool BoardSteady(const std::vector<CellView>& board);
    bool Tried(const std::string& card, int cell) const;

    // Whatever the screen offers, in the order a player sees to it; false when it offers nothing.
    bool ActOnScreen();
    bool TapButton(const std::string& screen, const std::string& label);
    // The steps no screen has offered for a while, by the game's public calls.
    void StartWithoutScreen();
    void PlaceWithoutScreens();
    void ContinueWithoutScreen();

    engine::Scene& scene_;
    BotEyes eyes_;
    BotHands hands_;
    Phase phase_ = Phase::Menu;
    float phaseSince_ = 0;  // unscaled time the phase began
    bool battleStarted_ = false;
    int unitsBuilt_ = 0;
    std::vector<std::string> shortcuts_;
    // Drops the game refused (a card came back to the hand) and taps it ignored, this phase.
    std::vector<std::pair<std::string, int>> triedDrops_;
    std::vector<engine::Node*> triedTaps_;
    std::vector<engine::Vec2> lastBoard_;
};

}  // namespace game::sim
