/*
 * Converts between canvas points and anchored positions, so that a card can change parents and
 * stay where the player sees it, and stops routines in a way that leaves no stale handle behind.
 */
#include "game/screens/talents/CardMotion.h"

#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "framework/routines/RoutineHelper.h"

namespace game::talents {

void StopRoutine(engine::RoutineHandle& routine) {
    if (routine) framework::RoutineHelper::StopRoutine(routine);
    routine = {};
}

engine::Vec2 CanvasPoint(const engine::RectTransform& rect) {
    return rect.LocalToCanvas({0, 0});
}

engine::Vec2 AnchoredPositionAt(const engine::RectTransform& rect, engine::Vec2 canvasPoint) {
    const engine::RectTransform* parent = rect.ParentRect();
    if (!parent) return canvasPoint;
    const engine::Rect area = parent->LocalRect();
    const engine::Vec2 min = area.Min(), size = area.Size();
    // The anchor in the parent's local space: a 200 by 100 parent with its minimum at (-100, -50)
    // and anchorMin (0.5, 1) gives (0, 50). A local point (30, 20) then becomes (30, -30).
    const engine::Vec2 anchor{min.x + size.x * rect.anchorMin.x, min.y + size.y * rect.anchorMin.y};
    return parent->CanvasToLocal(canvasPoint) - anchor;
}

void Reparent(engine::Node* node, engine::Node* parent) {
    auto* rect = node ? node->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect || !parent) return;
    // Has to be read before SetParent, which changes what the anchored position is measured from.
    const engine::Vec2 at = CanvasPoint(*rect);
    node->SetParent(parent, false);
    rect->anchoredPosition = AnchoredPositionAt(*rect, at);
}

void AttachAtOrigin(engine::Node* node, engine::Node* parent) {
    auto* rect = node ? node->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect || !parent) return;
    node->SetParent(parent, false);
    rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
    rect->anchoredPosition = {0, 0};
}

}  // namespace game::talents
