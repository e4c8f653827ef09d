#include "engine/ui/ScrollRect.h"

#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// How far a span [min, max] must move to lie over [viewMin, viewMax]; a span narrower than the
// view aligns to the view's min (alignMin) or max edge.
float Correction(float min, float max, float viewMin, float viewMax, bool alignMin) {
    if (max - min <= viewMax - viewMin) return alignMin ? viewMin - min : viewMax - max;
    if (min > viewMin) return viewMin - min;
    if (max < viewMax) return viewMax - max;
    return 0;
}

// How far a span [min, max] must move to lie inside the view; a span wider than the view shows
// its min (alignMin) or max edge.
float Reveal(float min, float max, float viewMin, float viewMax, bool alignMin) {
    if (max - min >= viewMax - viewMin) return alignMin ? viewMin - min : viewMax - max;
    if (min < viewMin) return viewMin - min;
    if (max > viewMax) return viewMax - max;
    return 0;
}

}  // namespace

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    return node() ? node()->GetComponent<RectTransform>() : nullptr;
}

void ScrollRect::Move(Vec2 canvasOffset) {
    RectTransform* c = content.Get();
    if (!c) return;
    // anchoredPosition is in the parent's units.
    const RectTransform* parent = c->ParentRect();
    const Vec2 s = parent ? parent->CanvasScale() : Vec2{1, 1};
    c->anchoredPosition += Vec2{s.x != 0 ? canvasOffset.x / s.x : 0, s.y != 0 ? canvasOffset.y / s.y : 0};
}

void ScrollRect::Clamp() {
    RectTransform* c = content.Get();
    RectTransform* v = View();
    if (!c || !v) return;
    const Rect cr = c->CanvasRect(), vr = v->CanvasRect();
    Vec2 fix;
    if (horizontal) fix.x = Correction(cr.x, cr.x + cr.width, vr.x, vr.x + vr.width, true);
    if (vertical) fix.y = Correction(cr.y, cr.y + cr.height, vr.y, vr.y + vr.height, false);
    Move(fix);
}

void ScrollRect::ScrollBy(Vec2 canvasOffset) {
    Move({horizontal ? canvasOffset.x : 0, vertical ? canvasOffset.y : 0});
    Clamp();
}

void ScrollRect::ScrollToChild(const RectTransform& child) {
    RectTransform* v = View();
    if (!v || !content) return;
    const Rect r = child.CanvasRect(), vr = v->CanvasRect();
    ScrollBy({Reveal(r.x, r.x + r.width, vr.x, vr.x + vr.width, true),
              Reveal(r.y, r.y + r.height, vr.y, vr.y + vr.height, false)});
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    const Canvas* canvas = node() ? node()->GetComponentInParent<Canvas>() : nullptr;
    dragStartPointer_ = canvas ? canvas->ScreenToCanvasPoint(e.position) : e.position;
    dragStartContent_ = content ? content->CanvasRect().Min() : Vec2{};
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* c = content.Get();
    if (!c) return;
    const Canvas* canvas = node() ? node()->GetComponentInParent<Canvas>() : nullptr;
    const Vec2 pointer = canvas ? canvas->ScreenToCanvasPoint(e.position) : e.position;
    const Vec2 wanted = dragStartContent_ + (pointer - dragStartPointer_);
    ScrollBy(wanted - c->CanvasRect().Min());
}

}  // namespace engine
