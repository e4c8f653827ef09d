#pragma once
// Small helpers of the staged draw: stopping a routine held by a handle, and moving a card
// between the slot areas and the animation layer without a jump on the screen.
#include "engine/math/Vec.h"
#include "engine/routine/Routine.h"

namespace engine {
class Node;
class RectTransform;
}  // namespace engine

namespace game::talents {

// Stops the routine (if any) and empties the handle.
void StopRoutine(engine::RoutineHandle& routine);

// The canvas point of a rectangle's pivot.
engine::Vec2 CanvasPoint(const engine::RectTransform& rect);
// The anchored position that puts the rectangle's pivot on that canvas point in its parent.
engine::Vec2 AnchoredPositionAt(const engine::RectTransform& rect, engine::Vec2 canvasPoint);
// Moves the node under another parent where it stays on the same canvas point.
void Reparent(engine::Node* node, engine::Node* parent);
// Moves the node under another parent, at the parent's pivot.
void AttachAtOrigin(engine::Node* node, engine::Node* parent);

}  // namespace game::talents
