#pragma once
// The page's input into the engine's: the mouse as pointer 0, one finger of a touch screen as
// pointer 1 (a second finger is ignored while the first is down), each event saying which made it
// (a finger lifts a dragged card above itself, the mouse does not), the keyboard's keys, and the
// browser's back (its back button or a phone's back gesture) as the game's back action, the one
// Escape takes. Points go to screen pixels with the origin bottom left.
#include "engine/input/Input.h"
#include "platform/web/WebCanvas.h"

namespace platform::web {

class WebInput {
public:
    explicit WebInput(const WebCanvas& canvas) : canvas_(canvas) {}
    // Subscribes to the canvas's and the window's events.
    void Listen();

private:
    friend struct Callbacks;
    void Pointer(engine::PointerEvent::Type type, int id, engine::PointerEvent::Source source, double cssX,
                 double cssY);

    const WebCanvas& canvas_;
    long finger_ = -1;  // the identifier of the finger that drives pointer 1; -1 while none is down
};

}  // namespace platform::web
