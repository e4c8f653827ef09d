#pragma once
// The bot's greedy judgement: which card of the hand to play on which cell, and which offered card
// to take. It builds a new tile of a unit whose tile keeps spawning units when looked at (more
// such tiles spawn more) and levels up a unit tile that only has the units its level gives; it puts
// buffs where they reach the most tiles they raise, casts spells on the strongest tiles that take
// them, and breaks ties with the game's seeded generator, so one seed always plays one way.
#include <string>
#include <vector>

#include "game/content/CardId.h"
#include "game/content/CardTypes.h"
#include "game/sim/BotEyes.h"

namespace game::sim {

// What a card's face and rules tell a player: its kind, what a building raises, where a spell goes.
struct CardKnowledge {
    bool known = false;
    CardType cardType = CardType::Tile;
    TileType tileType = TileType::Empty;  // the tile a tile card builds
    std::vector<TileType> affectsTileTypes;
    std::vector<std::string> affectsTiles;
    int maxLevel = 0;
    bool spawns = false;      // a unit tile whose looks spawn more units
    std::string spellEffect;  // the first effect a spell card casts

    // Whether a building of this card raises a tile of that kind made by that card.
    bool Raises(TileType type, const std::string& card) const;
};

CardKnowledge Know(const std::string& card);

struct Placement {
    int cell = -1;  // board index; -1 when no cell takes the card
    float score = 0;
};

class BotStrategy {
public:
    // The best cell for the card on the board as seen; a cell that refuses it is never chosen.
    static Placement Place(const CardData& card, const std::vector<CellView>& board);
    // The hand card to play next and its cell; -1 when no card fits anywhere.
    static int ChooseFromHand(const std::vector<CardData>& hand, const std::vector<CellView>& board,
                              Placement& placement);
    // The offered card worth most on this board.
    static int ChooseOffer(const std::vector<CardData>& offered, const std::vector<CellView>& board);
};

}  // namespace game::sim
