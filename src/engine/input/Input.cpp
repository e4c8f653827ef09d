/*
 * Queues pointer, key and text events in one list, so their order across kinds is kept until
 * Dispatch delivers them. Dispatch clears last frame's pressed and released flags, then takes each
 * event in turn, updating the stored state before raising the matching event. The query methods
 * only read that state, so their answers change when Dispatch or Reset runs, not when something is
 * queued.
 */
#include "engine/input/Input.h"

#include <map>
#include <variant>
#include <vector>

#include "engine/scene/Scene.h"

namespace engine {
namespace {

constexpr int kKeys = static_cast<int>(Key::Count);

struct PointerState {
    bool down = false;
    Vec2 position;
};

struct State {
    std::vector<std::variant<PointerEvent, KeyEvent, std::string>> queue;
    bool held[kKeys] = {};
    bool pressed[kKeys] = {};
    bool released[kKeys] = {};
    std::map<int, PointerState> pointers;
    Event<const PointerEvent&> onPointer;
    Event<const KeyEvent&> onKey;
    Event<const std::string&> onText;
    std::function<bool()> back;
};

State& state() {
    static State s;
    return s;
}

// Unknown and out-of-range keys share slot 0, which Dispatch never sets, so asking about them
// answers false.
int Index(Key k) {
    const int i = static_cast<int>(k);
    return i > 0 && i < kKeys ? i : 0;
}

}  // namespace

void Input::Queue(const PointerEvent& e) {
    state().queue.emplace_back(e);
}
void Input::Queue(const KeyEvent& e) {
    state().queue.emplace_back(e);
}
void Input::QueueText(std::string utf8) {
    state().queue.emplace_back(std::move(utf8));
}

bool Input::Back() {
    return state().back ? state().back() : false;
}
void Input::SetBackHandler(std::function<bool()> handler) {
    state().back = std::move(handler);
}

void Input::Dispatch() {
    State& s = state();
    for (int i = 0; i < kKeys; ++i) s.pressed[i] = s.released[i] = false;
    // Handlers may queue more input; that waits for the next frame.
    auto events = std::move(s.queue);
    s.queue.clear();
    for (auto& ev : events) {
        if (auto* p = std::get_if<PointerEvent>(&ev)) {
            // The first event of an id creates its entry, which stays after Up or Cancel, so
            // PointerPosition still gives the last place.
            PointerState& ps = s.pointers[p->id];
            ps.position = p->position;
            if (p->type == PointerEvent::Type::Down) ps.down = true;
            if (p->type == PointerEvent::Type::Up || p->type == PointerEvent::Type::Cancel) ps.down = false;
            s.onPointer.Raise(*p);
        } else if (auto* k = std::get_if<KeyEvent>(&ev)) {
            const int i = Index(k->key);
            if (i) {
                // Only a change of held counts, so a repeated down while the key is held does not
                // press it again. A down and an up in one batch set both pressed and released and
                // leave held false, so a quick tap is still seen.
                if (k->down && !s.held[i]) s.pressed[i] = true;
                if (!k->down && s.held[i]) s.released[i] = true;
                s.held[i] = k->down;
            }
            s.onKey.Raise(*k);
        } else if (auto* t = std::get_if<std::string>(&ev)) {
            s.onText.Raise(*t);
        }
    }
}

void Input::Install(Scene& scene) {
    scene.Hooks().input.Add([] { Dispatch(); });
}

Event<const PointerEvent&>& Input::OnPointer() {
    return state().onPointer;
}
Event<const KeyEvent&>& Input::OnKey() {
    return state().onKey;
}
Event<const std::string&>& Input::OnText() {
    return state().onText;
}

bool Input::GetKey(Key key) {
    return state().held[Index(key)];
}
bool Input::GetKeyDown(Key key) {
    return state().pressed[Index(key)];
}
bool Input::GetKeyUp(Key key) {
    return state().released[Index(key)];
}

bool Input::PointerDown(int id) {
    auto it = state().pointers.find(id);
    return it != state().pointers.end() && it->second.down;
}

Vec2 Input::PointerPosition(int id) {
    auto it = state().pointers.find(id);
    return it != state().pointers.end() ? it->second.position : Vec2{};
}

void Input::Reset() {
    // Handler ids start from 1 again, so an id kept from before must not be used to remove a
    // handler afterwards.
    state() = State{};
}

}  // namespace engine
