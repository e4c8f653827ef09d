#pragma once
// Spreads the hand row's cards across the screen: n cards share the canvas width less a margin at
// each side, and each card eases towards its slot on real time, so a card that leaves or comes
// back makes the others slide. A hand too big for the margins first takes in the margins and then
// narrows its cards, so that no two cards ever cover each other's texts.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Node.h"

namespace game {

class CardFitter : public engine::Component {
public:
    // The margin at each side as a fraction of the canvas width.
    static constexpr float kMarginFraction = 0.13372093f;
    static constexpr float kExtraSpacing = 2;
    static constexpr float kEaseRate = 10;  // of the way per second of real time, at most all of it
    static constexpr float kCardGap = 8;    // between two neighbouring cards
    static constexpr float kLeastMargin = 12;

    float cardBorderMargin = 30;
    float layoutgrpSize = 0;
    // A card's width when the row has room for it (the cards' built width).
    float cardWidth = 0;
    std::vector<engine::Handle<engine::Node>> activeChildren;

    // The row's active children, in order.
    void RefreshList();
    // Where the i-th of n cards sits in the row (i from 1), from the row's left edge.
    float SlotX(int i, int n) const;
    // The width each of n cards gets.
    float CardWidth(int n) const;
    // Puts every card in its slot at once, at its width.
    void Snap();

    void Start() override;
    void Update() override;

private:
    // The margin for n cards: the authored one while n whole cards fit within it.
    float Margin(int n) const;
    void Place(float step);
};

}  // namespace game
