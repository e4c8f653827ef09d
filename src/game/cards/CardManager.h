#pragma once
// The hand of cards of one battle: the opening hand dealt from the selected king's deck and the
// offers between waves. The manager's node is destroyed on the way back to the menu, so every
// battle starts with a fresh hand.
#include <vector>

#include "framework/singletons/SingletonCreate.h"
#include "game/content/CardId.h"

namespace game {

class CardManager : public framework::SingletonCreate<CardManager> {
public:
    // Offers mix in at most this many of the opponent king's cards, each draw with this chance.
    static constexpr int kMaxOtherKingCards = 2;
    static constexpr float kOtherKingChance = 0.33f;
    // Deck positions the talents' bonus start cards come from (a deck needs 8 entries for them).
    static constexpr int kBonusCardPositions[3] = {1, 2, 7};

    // The hand in order; the opening hand is dealt on first use.
    std::vector<CardData>& CurrentCards();
    std::vector<CardData> GetInitialCards() const;
    std::vector<CardData> GetNewCardsToSelect(int cardCount, bool includeOtherKingCards);

    // Both deal the opening hand first when there is none. A bad index changes nothing.
    static void AddCard(const CardData& card);
    static void RemoveCard(int cardIdx);
    // Destroys the hand at once, without making one when there is none.
    static void DestroyHand();

    void Awake() override;

private:
    std::vector<CardData> currentCards_;
    bool dealt_ = false;
};

}  // namespace game
