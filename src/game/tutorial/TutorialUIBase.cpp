/*
 * Works out where a hint's cutout and finger go. On enabling, and on updates if placeInUpdate is
 * set, the cutout takes over the target's canvas rectangle and the finger is put at an offset from
 * it. Without a target the cutout stays and only the finger is placed.
 */
#include "game/tutorial/TutorialUIBase.h"

#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace game {

void TutorialUIBase::PutAt(engine::RectTransform* rect, engine::Vec2 canvasPoint) {
    if (!rect) return;
    engine::RectTransform* parent = rect->ParentRect();
    if (!parent) {
        rect->anchoredPosition = canvasPoint;
        return;
    }
    // The anchored position counts from the anchor point inside the parent, local points from its pivot.
    const engine::Rect local = parent->LocalRect();
    // For a parent 200 wide with a centred pivot, local.x is -100. An anchor at 0.25 then lies at
    // -100 + 50 = -50, and a canvas point at local x 30 gives an anchored x of 80.
    const engine::Vec2 anchorPoint{local.x + local.width * rect->anchorMin.x,
                                   local.y + local.height * rect->anchorMin.y};
    rect->anchoredPosition = parent->CanvasToLocal(canvasPoint) - anchorPoint;
}

// canvasPoint is written only on success, so a caller must check the result before using it.
bool TutorialUIBase::CanvasPointOf(engine::Vec3 worldPosition, engine::Vec2& canvasPoint) const {
    engine::RectTransform* c = cutout.Get();
    engine::Scene* s = scene();
    engine::Camera* camera = s ? engine::Camera::Main(*s) : nullptr;
    engine::Canvas* canvas = c ? c->RootCanvas() : nullptr;
    if (!camera || !canvas) return false;
    const engine::Vec3 screen = camera->WorldToScreenPoint(worldPosition);
    // Behind the camera there is no point on the screen to show.
    if (screen.z < 0) return false;
    canvasPoint = canvas->ScreenToCanvasPoint({screen.x, screen.y});
    return true;
}

void TutorialUIBase::OnEnable() {
    engine::RectTransform* t = target();
    engine::RectTransform* c = cutout.Get();
    if (useTargetSprite && t && c) {
        const engine::Image* from = t->node()->GetComponent<engine::Image>();
        engine::Image* to = c->node()->GetComponent<engine::Image>();
        if (from && to) to->sprite = from->sprite;
    }
    // Matched before Place, which puts the cutout's pivot on the target's pivot point; with
    // different pivots the two rectangles would be shifted against each other.
    if (t && c) c->pivot = t->pivot;
    Place();
}

void TutorialUIBase::Update() {
    if (placeInUpdate) Place();
}

void TutorialUIBase::Place() {
    engine::RectTransform* c = cutout.Get();
    if (engine::RectTransform* t = target(); t && c) {
        // Same canvas point and size as the target, whatever parents lie between.
        const engine::Rect r = t->CanvasRect();
        const engine::Vec2 pivotPoint{r.x + r.width * t->pivot.x, r.y + r.height * t->pivot.y};
        PutAt(c, pivotPoint);
        c->SetSize({r.width, r.height});
    }
    if (engine::RectTransform* f = finger.Get(); f && c)
        f->anchoredPosition = c->anchoredPosition + engine::Vec2{offsetX, offsetY};
}

}  // namespace game
