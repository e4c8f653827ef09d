/*
 * Routes pointer, text and key input to widget handlers. A Down stores a PointerState under the
 * pointer's id with the nodes chosen for press, up and drag; Move and Up look it up again, and
 * Release finishes it. Nodes are kept as handles between events because a handler may destroy
 * them. Selection is separate from the pointers: a Down changes it, and text and keys follow it.
 */
#include "engine/ui/EventSystem.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIWorld.h"

namespace engine {

Node* EventSystem::Raycast(Vec2 screen) const {
    if (!scene()) return nullptr;
    const auto canvases = scene()->System<UIWorld>().Ordered();
    // Walks the order backwards to ask the front-most canvas first. Layout is refreshed before the
    // hit test so that changes made since the last frame count.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        (*it)->UpdateLayout();
        if (Node* hit = (*it)->Raycast(screen)) return hit;
    }
    return nullptr;
}

void EventSystem::SetSelected(Node* node) {
    Node* old = selected_.Get();
    if (old == node) return;
    // Stored before the callbacks, so a handler that asks for the selection already sees the new
    // node.
    selected_ = node;
    if (auto* h = HandlerOn<ISelectHandler>(old)) h->OnDeselect();
    if (auto* h = HandlerOn<ISelectHandler>(node)) h->OnSelect();
}

void EventSystem::ProcessPointer(const PointerEvent& e) {
    switch (e.type) {
        case PointerEvent::Type::Down: {
            PointerState s;
            s.data.pointerId = e.id;
            s.data.source = e.source;
            s.data.position = s.data.pressPosition = s.last = e.position;
            s.data.hit = Raycast(e.position);
            Node* selectable = nullptr;
            FindHandler<ISelectHandler>(s.data.hit, &selectable);
            // Runs before the down handler, so the field being left ends its edit first. A press
            // on nothing selectable passes null and clears the selection.
            SetSelected(selectable);
            Node* down = nullptr;
            Node* click = nullptr;
            Node* up = nullptr;
            Node* drag = nullptr;
            IPointerDownHandler* downHandler = FindHandler<IPointerDownHandler>(s.data.hit, &down);
            FindHandler<IPointerClickHandler>(s.data.hit, &click);
            FindHandler<IPointerUpHandler>(s.data.hit, &up);
            FindHandler<IDragHandler>(s.data.hit, &drag);
            // A node with a click handler is preferred, as Release compares this node with the
            // click node under the pointer at the up.
            s.press = click ? click : down;
            s.up = up;
            s.drag = drag;
            s.data.pointerPress = s.press.Get();
            pointers_[e.id] = s;
            if (downHandler) downHandler->OnPointerDown(pointers_[e.id].data);
            break;
        }
        case PointerEvent::Type::Move: {
            auto it = pointers_.find(e.id);
            // Moves without a stored press, such as a hovering mouse, are dropped.
            if (it == pointers_.end()) return;
            PointerState& s = it->second;
            s.data.delta = e.position - s.last;
            s.data.position = s.last = e.position;
            // Measured from where the press began, not from the last event: with a threshold of
            // 10, moving from (0,0) to (6,8) starts the drag.
            if (!s.data.dragging && s.drag &&
                Vec2::Distance(e.position, s.data.pressPosition) >= dragThreshold) {
                s.data.dragging = true;
                // The pressed widget gets its up now, and both handles are reset so that Release
                // sends it neither a second up nor a click.
                if (s.press && s.press != s.drag) {
                    if (auto* h = HandlerOn<IPointerUpHandler>(s.up.Get())) h->OnPointerUp(s.data);
                    s.press.Reset();
                    s.up.Reset();
                    s.data.pointerPress = nullptr;
                }
                if (auto* h = HandlerOn<IDragHandler>(s.drag.Get())) h->OnBeginDrag(s.data);
            }
            if (s.data.dragging)
                if (auto* h = HandlerOn<IDragHandler>(s.drag.Get())) h->OnDrag(s.data);
            break;
        }
        case PointerEvent::Type::Up:
        case PointerEvent::Type::Cancel: {
            auto it = pointers_.find(e.id);
            if (it == pointers_.end()) return;
            // Copied and erased before any handler runs, so a handler that disables this component
            // cannot get the same pointer released twice.
            PointerState s = it->second;
            pointers_.erase(it);
            Release(s, e.position, e.type == PointerEvent::Type::Cancel);
            break;
        }
    }
}

void EventSystem::Release(PointerState& s, Vec2 position, bool cancelled) {
    s.data.delta = position - s.last;
    s.data.position = position;
    s.data.hit = Raycast(position);
    // Goes to the node chosen at the Down even if the pointer has left it, and comes before the
    // click. The press handle is tested afterwards because this call may destroy the node.
    if (auto* h = HandlerOn<IPointerUpHandler>(s.up.Get())) h->OnPointerUp(s.data);
    if (!cancelled && s.press) {
        Node* click = nullptr;
        FindHandler<IPointerClickHandler>(s.data.hit, &click);
        if (click && click == s.press.Get()) Click(click, s.data);
    }
    if (s.data.dragging)
        if (auto* h = HandlerOn<IDragHandler>(s.drag.Get())) h->OnEndDrag(s.data);
}

void EventSystem::Click(Node* pressed, PointerEventData& data) {
    // Every click handler of the pressed object hears the tap (a button and its vibration), in
    // component order; one that removes the object ends it.
    Handle<Node> alive(pressed);
    // The component count is read again on each pass, as a handler may add or remove components.
    for (int i = 0; alive && i < pressed->ComponentCount(); ++i) {
        Component* c = pressed->ComponentAt(i);
        if (!c->IsActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<IPointerClickHandler*>(c)) h->OnPointerClick(data);
    }
}

void EventSystem::ProcessText(const std::string& utf8) {
    if (auto* h = HandlerOn<ISelectHandler>(selected_.Get())) h->OnTextInput(utf8);
}

void EventSystem::ProcessKey(const KeyEvent& e) {
    if (auto* h = HandlerOn<ISelectHandler>(selected_.Get())) h->OnKeyInput(e);
}

void EventSystem::OnEnable() {
    Input::OnPointer().Add([this](const PointerEvent& e) { ProcessPointer(e); }, this);
    Input::OnText().Add([this](const std::string& t) { ProcessText(t); }, this);
    Input::OnKey().Add([this](const KeyEvent& e) { ProcessKey(e); }, this);
}

void EventSystem::OnDisable() {
    Input::OnPointer().RemoveAll(this);
    Input::OnText().RemoveAll(this);
    Input::OnKey().RemoveAll(this);
    // Open drags end so their handlers do not wait for an up that never comes.
    auto open = pointers_;
    pointers_.clear();
    for (auto& [id, s] : open) Release(s, s.last, true);
}

}  // namespace engine
