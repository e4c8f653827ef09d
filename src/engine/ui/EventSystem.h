#pragma once
// Turns engine input into widget events. Pointers hit the front-most widget of the front-most
// canvas; down, up, click and drag go to the nearest handler on the hit node or above. A click
// needs the pointer to go down and up over the same click handler, and then reaches every click
// handler on that node (a button and what rides on it); a drag begins once the
// pointer has moved dragThreshold pixels, and a drag taken by another handler than the pressed
// one (a scroll view around a button) cancels the press, so scrolling never clicks. Typed text
// and keys go to the selected widget, which a press selects (or clears).
#include <map>
#include <string>

#include "engine/input/Input.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Node.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class EventSystem : public Component {
public:
    float dragThreshold = 10;  // screen pixels

    void ProcessPointer(const PointerEvent& e);
    void ProcessText(const std::string& utf8);
    void ProcessKey(const KeyEvent& e);

    // The front-most widget under a screen point over every enabled canvas; null when none.
    Node* Raycast(Vec2 screen) const;

    Node* Selected() const { return selected_.Get(); }
    void SetSelected(Node* node);

    // The nearest component of type I on the node or above it that is active and enabled.
    template <typename I>
    static I* FindHandler(Node* from, Node** owner = nullptr) {
        for (Node* n = from; n; n = n->Parent()) {
            if (I* h = HandlerOn<I>(n)) {
                if (owner) *owner = n;
                return h;
            }
        }
        if (owner) *owner = nullptr;
        return nullptr;
    }
    template <typename I>
    static I* HandlerOn(Node* n) {
        if (!n) return nullptr;
        for (int i = 0; i < n->ComponentCount(); ++i) {
            Component* c = n->ComponentAt(i);
            if (c->IsActiveAndEnabled())
                if (I* h = CachedCast<I>(c)) return h;
        }
        return nullptr;
    }

    void OnEnable() override;
    void OnDisable() override;

private:
    struct PointerState {
        PointerEventData data;
        Handle<Node> press;  // click candidate
        Handle<Node> up;     // gets the pointer up
        Handle<Node> drag;
        Vec2 last;
    };
    void Release(PointerState& s, Vec2 position, bool cancelled);
    static void Click(Node* pressed, PointerEventData& data);

    std::map<int, PointerState> pointers_;
    Handle<Node> selected_;
};

}  // namespace engine
