#include "game/tutorial/TutorialLevelUpBuilding.h"

#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

void TutorialLevelUpBuilding::SetPosition(engine::Vec3 worldPosition) {
    engine::RectTransform* c = cutout.Get();
    engine::Scene* s = scene();
    engine::Camera* camera = s ? engine::Camera::Main(*s) : nullptr;
    engine::Canvas* canvas = c ? c->RootCanvas() : nullptr;
    if (!c || !camera || !canvas) return;
    const engine::Vec3 screen = camera->WorldToScreenPoint(worldPosition);
    // Behind the camera there is no point on the screen to show.
    if (screen.z < 0) return;
    const engine::Vec2 point = canvas->ScreenToCanvasPoint({screen.x, screen.y});
    PutAt(c, point);
    if (engine::RectTransform* f = finger.Get()) {
        f->anchoredPosition = c->anchoredPosition + engine::Vec2{0.5f, 0};
        if (auto* anim = f->node()->GetComponent<engine::Animator>()) anim->Play(kFingerState);
    }
}

}  // namespace game
