/*
 * Keeps the row's cards in evenly spaced slots. Start reads the row width from the root canvas;
 * then Update eases and Snap jumps, both through Place, which lists the children afresh so that
 * joining or leaving cards need no notice. Slot positions and card widths both derive from Margin,
 * so they agree.
 */
#include "game/cards/CardFitter.h"

#include <algorithm>

#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/cards/CardElement.h"

namespace game {

void CardFitter::Start() {
    const auto* rect = node()->GetComponent<engine::RectTransform>();
    const engine::Canvas* canvas = rect ? rect->RootCanvas() : nullptr;
    layoutgrpSize = canvas ? canvas->Size().x : 0;
    cardBorderMargin = kMarginFraction * layoutgrpSize;
}

void CardFitter::RefreshList() {
    activeChildren.clear();
    for (engine::Node* child : node()->Children())
        // Active of their own: the popup's cards are laid out while it is still opening.
        if (child->ActiveSelf() && child->GetComponent<engine::RectTransform>())
            activeChildren.emplace_back(child);
}

float CardFitter::Margin(int n) const {
    // Slot spacing s = (size - 2m) / n + extra must leave a gap between whole cards.
    const float fitting =
        (layoutgrpSize - static_cast<float>(n) * (cardWidth + kCardGap - kExtraSpacing)) / 2;
    // With size 1000, cardWidth 200 and a border margin of 133, 4 cards give (1000 - 4 * 206) / 2
    // = 88, while 5 give -15, raised to 12. The inner min keeps clamp's lower bound from exceeding
    // its upper one.
    return std::clamp(fitting, std::min(kLeastMargin, cardBorderMargin), cardBorderMargin);
}

float CardFitter::SlotX(int i, int n) const {
    const float margin = Margin(n);
    const float s = (layoutgrpSize - 2 * margin) / static_cast<float>(n) + kExtraSpacing;
    return margin + s * static_cast<float>(i) - s / 2;
}

float CardFitter::CardWidth(int n) const {
    const float s = (layoutgrpSize - 2 * Margin(n)) / static_cast<float>(n) + kExtraSpacing;
    return std::min(cardWidth, s - kCardGap);
}

void CardFitter::Place(float step) {
    RefreshList();
    const int n = static_cast<int>(activeChildren.size());
    for (int i = 0; i < n; ++i) {
        engine::Node* child = activeChildren[static_cast<size_t>(i)].Get();
        auto* rect = child->GetComponent<engine::RectTransform>();
        const engine::Vec2 target{SlotX(i + 1, n), 0};
        rect->anchoredPosition = rect->anchoredPosition + (target - rect->anchoredPosition) * step;
        if (auto* card = child->GetComponent<CardElement>(); card && cardWidth > 0)
            card->SetWidth(CardWidth(n));
    }
}

void CardFitter::Snap() {
    Place(1);
}

void CardFitter::Update() {
    // Uncapped, a long frame would overshoot the slot: 0.2 s gives a step of 2, cut to 1.
    Place(std::min(kEaseRate * engine::Time::unscaledDeltaTime(), 1.0f));
}

}  // namespace game
