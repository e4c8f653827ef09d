#pragma once
// A scroll view: dragging moves the content along the allowed axes, kept so that the content
// covers the viewport (content smaller than the viewport stays at its left or top edge). The
// viewport is the node's own rectangle unless one is given; put a RectMask on it to clip.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class RectTransform;

class ScrollRect : public Component, public IDragHandler {
public:
    Handle<RectTransform> content;
    Handle<RectTransform> viewport;  // none: this node's rectangle
    bool horizontal = true;
    bool vertical = true;

    // Moves the content by a canvas-unit offset (only along the allowed axes), then clamps.
    void ScrollBy(Vec2 canvasOffset);
    // The smallest move that shows the whole child (its left/top edge when it is larger).
    void ScrollToChild(const RectTransform& child);
    // Keeps the content over the viewport.
    void Clamp();

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

private:
    RectTransform* View() const;
    void Move(Vec2 canvasOffset);

    Vec2 dragStartPointer_;
    Vec2 dragStartContent_;
};

}  // namespace engine
