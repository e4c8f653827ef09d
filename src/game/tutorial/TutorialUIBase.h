#pragma once
// A hint overlay: a highlight window (the cutout) over the thing to touch and a pointing finger
// beside it. Concrete overlays name what to highlight; without a target the cutout stays where the
// overlay put it.
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class RectTransform;
}

namespace game {

class TutorialUIBase : public engine::Component {
public:
    // Finger offset from the cutout, in canvas units.
    float offsetX = 0;
    float offsetY = 0;
    engine::Handle<engine::RectTransform> cutout;
    engine::Handle<engine::RectTransform> finger;
    // The cutout copies the target's picture.
    bool useTargetSprite = false;
    // Follow a moving target every frame.
    bool placeInUpdate = false;

    virtual engine::RectTransform* target() const = 0;
    virtual void Place();

    void OnEnable() override;
    void Update() override;

protected:
    // Moves a rectangle so that its pivot sits on a canvas point (anchors assumed together).
    static void PutAt(engine::RectTransform* rect, engine::Vec2 canvasPoint);
    // Where a world point shows on the cutout's canvas, through the game camera; false when it
    // is behind the camera or there is no camera or canvas.
    bool CanvasPointOf(engine::Vec3 worldPosition, engine::Vec2& canvasPoint) const;
};

}  // namespace game
