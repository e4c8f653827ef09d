/*
 * Scales a widget tree to the screen, lays it out, draws it and finds the widget under a point.
 * Enabling a canvas registers it with the scene's UIWorld, where EventSystem gets the canvases it
 * hit-tests. UpdateLayout writes child rectangles that Draw and Raycast then read, so it has to
 * run before them when the tree has changed. Drawing and hit-testing walk the tree in opposite
 * orders, so the widget drawn last is hit first.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/math/Transcendental.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasDrawList.h"
#include "engine/render/Screen.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIWorld.h"

namespace engine {

// Blends the two axis ratios as base-2 logarithms. With a 720x1280 reference, a 1440x1280 screen
// and match 0.5, the logs are 1 and 0, the blend is 0.5 and the factor is about 1.41. A reference
// side that is not positive counts as 1, which avoids dividing by zero.
float Canvas::ScaleFactor() const {
    const float rw = referenceResolution.x > 0 ? referenceResolution.x : 1;
    const float rh = referenceResolution.y > 0 ? referenceResolution.y : 1;
    const float w = Log2(static_cast<float>(Screen::width()) / rw);
    const float h = Log2(static_cast<float>(Screen::height()) / rh);
    return Exp2(LerpUnclamped(w, h, Clamp01(matchWidthOrHeight)));
}

Vec2 Canvas::Size() const {
    const float s = ScaleFactor();
    return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

Vec2 Canvas::ScreenToCanvasPoint(Vec2 screen) const {
    return screen / ScaleFactor();
}

Vec2 Canvas::CanvasToScreenPoint(Vec2 canvas) const {
    return canvas * ScaleFactor();
}

Rect Canvas::CanvasToScreenRect(const Rect& canvas) const {
    const float s = ScaleFactor();
    return {canvas.x * s, canvas.y * s, canvas.width * s, canvas.height * s};
}

Vec2 Canvas::WorldToCanvasPoint(const Camera& camera, Vec3 world) const {
    return ScreenToCanvasPoint(camera.WorldToScreenPoint(world).XY());
}

Vec3 Canvas::CanvasToWorldPoint(const Camera& camera, Vec2 canvas, float distance) const {
    const Vec2 s = CanvasToScreenPoint(canvas);
    return camera.ScreenToWorldPoint({s.x, s.y, distance});
}

namespace {

// Alpha is passed by value, so a group fades its own subtree and leaves siblings alone.
void DrawTree(Node* node, CanvasDrawList& list, const Canvas& canvas, float alpha) {
    if (!node->ActiveInHierarchy()) return;
    for (auto* g : node->GetComponents<CanvasGroup>())
        if (g->Enabled()) alpha *= g->alpha;
    // Skips the children too, since no group below can raise a product of zero. RaycastTree does
    // not look at alpha, so a fully faded group still takes pointers unless blocksRaycasts is off.
    if (alpha <= 0) return;
    auto* rect = node->GetComponent<RectTransform>();
    Rect screen;
    float scale = canvas.ScaleFactor();
    if (rect) {
        screen = canvas.CanvasToScreenRect(rect->CanvasRect());
        scale *= std::fabs(rect->CanvasScale().y);
    }
    if (rect)
        for (auto* g : node->GetComponents<Graphic>())
            if (g->Enabled()) g->Draw(list, screen, scale, alpha);
    auto* mask = node->GetComponent<RectMask>();
    const bool clip = rect && mask && mask->Enabled();
    // Pushed after the node's own graphics, so the mask cuts its children only. No return may come
    // between this and PopClip, or the clip would stay on for later widgets.
    if (clip) list.PushClip(screen);
    for (Node* child : node->Children()) DrawTree(child, list, canvas, alpha);
    if (clip) list.PopClip();
}

// `above` is the frame the node's rectangle is laid out in: its parent rectangle's, or its canvas's.
Node* RaycastTree(Node* node, Vec2 point, bool blocks, const RectTransform::Frame& above) {
    if (!node->ActiveInHierarchy()) return nullptr;
    // Once a group lets pointers through, nothing deeper can turn blocking back on, because blocks
    // is only ever cleared.
    for (auto* g : node->GetComponents<CanvasGroup>())
        if (g->Enabled() && !g->blocksRaycasts) blocks = false;
    auto* rect = node->GetComponent<RectTransform>();
    const Canvas* canvas = node->GetComponent<Canvas>();
    // A canvas fills the screen whatever its own rectangle says; a node without a rectangle passes
    // its parent's frame on.
    const RectTransform::Frame frame = canvas ? RectTransform::CanvasFrame(canvas)
                                       : rect ? rect->Within(above)
                                              : above;
    const bool inside = rect && RectTransform::CanvasRectOf(frame).Contains(point);
    if (auto* mask = node->GetComponent<RectMask>(); mask && mask->Enabled() && rect && !inside)
        return nullptr;
    // Later siblings draw over earlier ones and children over their parent.
    const auto& children = node->Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (Node* hit = RaycastTree(*it, point, blocks, frame)) return hit;
    // Tested after the children, since a child may reach outside its parent's rectangle and still
    // be hit there unless a mask cuts it off.
    if (!blocks || !inside) return nullptr;
    for (auto* g : node->GetComponents<Graphic>())
        if (g->Enabled() && g->raycastTarget) return node;
    return nullptr;
}

}  // namespace

// The layout groups in scene order are the walk of the tree top down, parents before the groups
// inside them, without visiting every widget; a node lays out by its first group only.
void Canvas::UpdateLayout() {
    Node* root = node();
    if (!root || !root->ActiveInHierarchy() || !scene()) return;
    layoutGroups_.clear();
    scene()->AppendComponents(layoutGroups_);
    for (HorizontalLayoutGroup* layout : layoutGroups_) {
        Node* n = layout->node();
        if (n->IsChildOf(root) && layout->Enabled() && n->GetComponent<HorizontalLayoutGroup>() == layout)
            layout->SetLayout();
    }
}

void Canvas::Draw(CanvasDrawList& list) {
    if (node() && IsActiveAndEnabled()) DrawTree(node(), list, *this, 1);
}

Node* Canvas::Raycast(Vec2 screen) const {
    if (!node() || !IsActiveAndEnabled()) return nullptr;
    return RaycastTree(node(), ScreenToCanvasPoint(screen), true, RectTransform::CanvasFrame(this));
}

void Canvas::OnEnable() {
    if (scene()) scene()->System<UIWorld>().Add(this);
}

void Canvas::OnDisable() {
    if (scene()) scene()->System<UIWorld>().Remove(this);
}

}  // namespace engine
