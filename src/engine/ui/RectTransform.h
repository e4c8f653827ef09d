#pragma once
// A rectangle of the UI laid out in its parent's rectangle: the anchors are fractions of the
// parent (min and max corner), the pivot is the fraction of this rectangle that sits at the
// anchored position (measured from the anchors' pivot point), and the size delta adds to the
// span between the anchors. Canvas coordinates: reference units, origin bottom left, y up.
// The node's local scale scales the rectangle and its children about the pivot; its position
// and rotation are not used.
#include "engine/math/Rect.h"
#include "engine/scene/Component.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};

    // The rectangle relative to the pivot, unscaled.
    Rect LocalRect() const;
    // The rectangle on the canvas, with every scale on the way.
    Rect CanvasRect() const;
    // Canvas units per local unit (the product of the scales from here up).
    Vec2 CanvasScale() const;
    Vec2 LocalToCanvas(Vec2 local) const;
    Vec2 CanvasToLocal(Vec2 canvas) const;

    // The size delta that gives the rectangle this size with its anchors as they are.
    void SetSize(Vec2 size);
    void Stretch();  // anchors (0,0)-(1,1), no size delta, no offset

    // The nearest RectTransform above this node; null at the canvas root.
    RectTransform* ParentRect() const;
    Canvas* RootCanvas() const;

    // Where a rectangle sits: the canvas point of its pivot, canvas units per local unit, and the
    // rectangle relative to the pivot. A walk down the tree passes each frame to the children
    // instead of working every one out from the canvas again.
    struct Frame {
        Vec2 origin;
        Vec2 scale{1, 1};
        Rect local;
    };
    // A canvas's own frame: it fills the screen in its own units (the screen without a canvas).
    static Frame CanvasFrame(const Canvas* canvas);
    // This rectangle's frame inside its parent rectangle's (or its canvas's) frame.
    Frame Within(const Frame& parent) const;
    static Rect CanvasRectOf(const Frame& frame);

private:
    Frame Compute() const;
};

}  // namespace engine
