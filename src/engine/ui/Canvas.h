#pragma once
// The root of a UI tree, drawn over the 3D view. Widgets are laid out in reference units; the
// canvas scales them to the screen by the screen's width, height or a blend of both (match 0:
// width, 1: height, blended in log space so halving one side and doubling the other cancel).
// Canvases with a higher sortingOrder draw over and take pointers before lower ones; equal ones
// keep their enabling order.
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera;
class CanvasDrawList;
class HorizontalLayoutGroup;
class Node;

class Canvas : public Component {
public:
    Vec2 referenceResolution{720, 1280};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;

    // Screen pixels per canvas unit.
    float ScaleFactor() const;
    // The canvas in its own units (the screen divided by the scale factor).
    Vec2 Size() const;

    Vec2 ScreenToCanvasPoint(Vec2 screen) const;
    Vec2 CanvasToScreenPoint(Vec2 canvas) const;
    Rect CanvasToScreenRect(const Rect& canvas) const;
    // Through a world camera (a card over the board, a bar over a unit).
    Vec2 WorldToCanvasPoint(const Camera& camera, Vec3 world) const;
    Vec3 CanvasToWorldPoint(const Camera& camera, Vec2 canvas, float distance) const;

    // Lays out the tree (layout groups top down) and submits every visible widget in tree
    // order; the UI world calls it each frame.
    void UpdateLayout();
    void Draw(CanvasDrawList& list);

    // The front-most widget under a screen point that takes pointers (a Graphic with
    // raycastTarget, not under a group that lets pointers through, inside every mask above).
    Node* Raycast(Vec2 screen) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<HorizontalLayoutGroup*> layoutGroups_;  // kept between passes
};

}  // namespace engine
