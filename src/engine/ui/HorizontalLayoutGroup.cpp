/*
 * Places a node's active children in a row by rewriting their anchors, sizes and positions.
 * SetLayout measures the row through PreferredWidth, shifts its start by the alignment, then steps
 * from child to child.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

std::vector<RectTransform*> LaidOut(const Node* node) {
    std::vector<RectTransform*> out;
    if (!node) return out;
    for (Node* child : node->Children())
        if (child->ActiveSelf())
            if (auto* r = child->GetComponent<RectTransform>()) out.push_back(r);
    return out;
}

}  // namespace

float HorizontalLayoutGroup::PreferredWidth() const {
    const auto children = LaidOut(node());
    float w = padding.left + padding.right;
    for (size_t i = 0; i < children.size(); ++i) w += children[i]->LocalRect().width + (i ? spacing : 0);
    return w;
}

void HorizontalLayoutGroup::SetLayout() {
    auto* self = node() ? node()->GetComponent<RectTransform>() : nullptr;
    if (!self) return;
    const Rect area = self->LocalRect();
    const int a = static_cast<int>(childAlignment);
    // The enum order encodes both axes: MiddleRight is 5, so 5 % 3 = 2 gives column 1 and 5 / 3 =
    // 1 gives row 0.5.
    const float column = static_cast<float>(a % 3) / 2;  // 0 left, 0.5 centre, 1 right
    const float row = static_cast<float>(a / 3) / 2;     // 0 upper, 0.5 middle, 1 lower
    const float innerWidth = area.width - padding.left - padding.right;
    const float innerHeight = area.height - padding.top - padding.bottom;
    float x = padding.left + (innerWidth - (PreferredWidth() - padding.left - padding.right)) * column;
    for (RectTransform* child : LaidOut(node())) {
        // Read before the anchors change, since the size can depend on them.
        const Vec2 size = child->LocalRect().Size();
        const float y = padding.top + (innerHeight - size.y) * row;  // down from the top edge
        child->anchorMin = child->anchorMax = {0, 1};
        child->sizeDelta = size;
        // Anchored positions point up while y counts down, hence the minus: y 10, height 20 and
        // pivot 0.5 give -20.
        child->anchoredPosition = {x + size.x * child->pivot.x, -(y + size.y * (1 - child->pivot.y))};
        x += size.x + spacing;
    }
}

}  // namespace engine
