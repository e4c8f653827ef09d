#pragma once
// What the event system tells widgets. A pointer event goes to the nearest component on the hit
// node or above that takes it, so a label on a button lets the button have the press.
#include <string>

#include "engine/input/Input.h"
#include "engine/math/Vec.h"

namespace engine {

class Node;

struct PointerEventData {
    int pointerId = 0;
    Vec2 position;                 // screen pixels
    Vec2 delta;                    // screen pixels since the last event of this pointer
    Vec2 pressPosition;            // where the pointer went down
    Node* pointerPress = nullptr;  // the node that took the press (click candidate), if any
    Node* hit = nullptr;           // the front-most widget under the pointer, if any
    bool dragging = false;
    PointerEvent::Source source = PointerEvent::Source::Touch;  // of the press
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& /*e*/) {}
    virtual void OnDrag(PointerEventData& e) = 0;
    virtual void OnEndDrag(PointerEventData& /*e*/) {}
};

// The one selected widget gets typed text and keys (a text field being edited).
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
    virtual void OnTextInput(const std::string& /*utf8*/) {}
    virtual void OnKeyInput(const KeyEvent& /*e*/) {}
};

}  // namespace engine
