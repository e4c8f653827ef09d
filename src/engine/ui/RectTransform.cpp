/*
 * Works out where a UI rectangle lies on its canvas. Compute climbs from parent to parent until it
 * reaches the canvas, then Within applies anchors, pivot and scale at each level on the way back
 * down. Nothing is cached, so each query such as CanvasRect or LocalToCanvas repeats the climb and
 * sees the current field values.
 */
#include "engine/ui/RectTransform.h"

#include "engine/render/Screen.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"

namespace engine {

RectTransform* RectTransform::ParentRect() const {
    if (!node() || node()->GetComponent<Canvas>()) return nullptr;
    for (Node* n = node()->Parent(); n; n = n->Parent()) {
        // The rectangle is looked for before the canvas, so a child of the canvas node gets that
        // node's own rectangle when it has one; Compute then gives that rectangle the canvas's
        // frame.
        if (auto* r = n->GetComponent<RectTransform>()) return r;
        if (n->GetComponent<Canvas>()) return nullptr;
    }
    return nullptr;
}

Canvas* RectTransform::RootCanvas() const {
    return node() ? node()->GetComponentInParent<Canvas>() : nullptr;
}

RectTransform::Frame RectTransform::CanvasFrame(const Canvas* canvas) {
    const Vec2 size = canvas
                          ? canvas->Size()
                          : Vec2{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    Frame f;
    f.local = Rect(0, 0, size.x, size.y);
    return f;
}

RectTransform::Frame RectTransform::Compute() const {
    // The canvas fills the screen in its own units, whatever its own rectangle says.
    if (!node()) return CanvasFrame(nullptr);
    if (const Canvas* own = node()->GetComponent<Canvas>()) return CanvasFrame(own);
    const RectTransform* p = ParentRect();
    return Within(p ? p->Compute() : CanvasFrame(RootCanvas()));
}

RectTransform::Frame RectTransform::Within(const Frame& parent) const {
    const Vec2 pmin = parent.local.Min(), psize = parent.local.Size();
    // With a parent running from 0 to 800, both x anchors at 0.5, pivot 0.5, no offset and a size
    // delta of 100, amin.x and amax.x are 400, the width is 100, the pivot point is at 400 and the
    // local rectangle runs from -50 to 50.
    const Vec2 amin{pmin.x + psize.x * anchorMin.x, pmin.y + psize.y * anchorMin.y};
    const Vec2 amax{pmin.x + psize.x * anchorMax.x, pmin.y + psize.y * anchorMax.y};
    const Vec2 size = amax - amin + sizeDelta;
    const Vec2 pivotPoint{amin.x + (amax.x - amin.x) * pivot.x + anchoredPosition.x,
                          amin.y + (amax.y - amin.y) * pivot.y + anchoredPosition.y};
    const Vec3 s = node() ? node()->LocalScale() : Vec3::One();
    Frame f;
    f.origin = parent.origin + Vec2{parent.scale.x * pivotPoint.x, parent.scale.y * pivotPoint.y};
    f.scale = {parent.scale.x * s.x, parent.scale.y * s.y};
    f.local = Rect(-size.x * pivot.x, -size.y * pivot.y, size.x, size.y);
    return f;
}

Rect RectTransform::LocalRect() const {
    return Compute().local;
}

Vec2 RectTransform::CanvasScale() const {
    return Compute().scale;
}

Vec2 RectTransform::LocalToCanvas(Vec2 local) const {
    const Frame f = Compute();
    return f.origin + Vec2{f.scale.x * local.x, f.scale.y * local.y};
}

Vec2 RectTransform::CanvasToLocal(Vec2 canvas) const {
    const Frame f = Compute();
    const Vec2 d = canvas - f.origin;
    // A zero scale has no inverse, so that axis gives 0 instead of dividing.
    return {f.scale.x != 0 ? d.x / f.scale.x : 0, f.scale.y != 0 ? d.y / f.scale.y : 0};
}

Rect RectTransform::CanvasRect() const {
    return CanvasRectOf(Compute());
}

Rect RectTransform::CanvasRectOf(const Frame& f) {
    const Vec2 a = f.origin + Vec2{f.scale.x * f.local.x, f.scale.y * f.local.y};
    const Vec2 b =
        f.origin + Vec2{f.scale.x * (f.local.x + f.local.width), f.scale.y * (f.local.y + f.local.height)};
    // A negative scale swaps the corners, so they are sorted to keep width and height from going
    // negative.
    return Rect::MinMax({a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y},
                        {a.x < b.x ? b.x : a.x, a.y < b.y ? b.y : a.y});
}

void RectTransform::SetSize(Vec2 size) {
    const Vec2 parentSize = ParentRect() ? ParentRect()->LocalRect().Size() : Vec2{};
    // Takes off what the anchors already span: under a parent 800 wide with x anchors 0 and 1, a
    // width of 700 stores a delta of -100.
    sizeDelta = {size.x - parentSize.x * (anchorMax.x - anchorMin.x),
                 size.y - parentSize.y * (anchorMax.y - anchorMin.y)};
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

}  // namespace engine
