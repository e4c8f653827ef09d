#pragma once
// The engine's input: the platform queues pointer and key events as they arrive; at the frame's
// input step they are delivered in order to the subscribers and the key and pointer states are
// updated, so game code sees input only at that point of the frame. Mouse and touch are both
// pointers (the mouse is pointer 0); each event says which made it. One input per process, like
// the clocks.
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/math/Vec.h"

namespace engine {

class Scene;

enum class Key {
    Unknown,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Escape,
    Enter,
    Space,
    Backspace,
    Tab,
    Delete,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    Count
};

struct PointerEvent {
    enum class Type { Down, Up, Move, Cancel };
    // A finger hides what lies under it; a mouse pointer does not.
    enum class Source { Touch, Mouse };
    Type type = Type::Move;
    int id = 0;
    Vec2 position;  // screen pixels, origin bottom left, y up
    Source source = Source::Touch;
};

struct KeyEvent {
    Key key = Key::Unknown;
    bool down = true;
    bool repeat = false;
};

class Input {
public:
    // --- the platform's side ---
    static void Queue(const PointerEvent& e);
    static void Queue(const KeyEvent& e);
    // Typed text (UTF-8) for text fields.
    static void QueueText(std::string utf8);
    // The platform's back action (Escape, a phone's back button): true when something in the
    // game took it; otherwise the platform decides (the desktop quits).
    static bool Back();
    static void SetBackHandler(std::function<bool()> handler);

    // --- the frame's side ---
    // Delivers what was queued; the frame loop's input step runs it once Install was called.
    static void Dispatch();
    static void Install(Scene& scene);

    static Event<const PointerEvent&>& OnPointer();
    static Event<const KeyEvent&>& OnKey();
    static Event<const std::string&>& OnText();

    static bool GetKey(Key key);
    // Pressed or released during this frame's input step.
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    static bool PointerDown(int id);
    static Vec2 PointerPosition(int id = 0);

    // Forgets every queued event, state and subscriber.
    static void Reset();
};

}  // namespace engine
