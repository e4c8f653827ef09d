/*
 * Moves the cutout to where a world point appears on the canvas, sets the finger half a unit to
 * its right and plays its animation; without a cutout or canvas point nothing changes.
 */
#include "game/tutorial/TutorialLevelUpBuilding.h"

#include "engine/scene/Node.h"
#include "engine/ui/Animator.h"
#include "engine/ui/RectTransform.h"

namespace game {

void TutorialLevelUpBuilding::SetPosition(engine::Vec3 worldPosition) {
    engine::RectTransform* c = cutout.Get();
    engine::Vec2 point;
    if (!c || !CanvasPointOf(worldPosition, point)) return;
    PutAt(c, point);
    if (engine::RectTransform* f = finger.Get()) {
        f->anchoredPosition = c->anchoredPosition + engine::Vec2{0.5f, 0};
        if (auto* anim = f->node()->GetComponent<engine::Animator>()) anim->Play(kFingerState);
    }
}

}  // namespace game
