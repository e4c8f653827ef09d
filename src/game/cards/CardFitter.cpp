#include "game/cards/CardFitter.h"

#include <algorithm>

#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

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
        if (child->ActiveInHierarchy() && child->GetComponent<engine::RectTransform>())
            activeChildren.emplace_back(child);
}

float CardFitter::SlotX(int i, int n) const {
    const float s = (layoutgrpSize - 2 * cardBorderMargin) / static_cast<float>(n) + kExtraSpacing;
    return cardBorderMargin + s * static_cast<float>(i) - s / 2;
}

void CardFitter::Update() {
    RefreshList();
    const int n = static_cast<int>(activeChildren.size());
    const float step = std::min(kEaseRate * engine::Time::unscaledDeltaTime(), 1.0f);
    for (int i = 0; i < n; ++i) {
        auto* rect = activeChildren[static_cast<size_t>(i)]->GetComponent<engine::RectTransform>();
        const engine::Vec2 target{SlotX(i + 1, n), 0};
        rect->anchoredPosition = rect->anchoredPosition + (target - rect->anchoredPosition) * step;
    }
}

}  // namespace game
