#pragma once
// The bot's finger: taps and drags as pointer events queued on the engine's input, one step per
// frame, so the game takes them exactly as it takes a person's touches (the event system's
// down, drag, up and click, and the input's pointer state).
#include <deque>
#include <functional>

#include "engine/input/Input.h"
#include "engine/math/Vec.h"

namespace game::sim {

class BotHands {
public:
    // Frames a drag takes to travel from the card to the cell, and the frames the finger rests
    // before lifting, so the card has followed and tested the cell under it.
    static constexpr int kDragFrames = 12;
    static constexpr int kHoldFrames = 4;

    void Tap(engine::Vec2 at);
    void Drag(engine::Vec2 from, engine::Vec2 to);
    // Waits the frames before the next gesture (a person's glance at the result).
    void Pause(int frames);

    // Queues this frame's pointer event, if any; call once before every frame.
    void Step();
    bool Busy() const { return !steps_.empty(); }
    void Cancel();

    // Where every bot's touches go, for the whole process: by default straight onto the engine's
    // input; a front end may send them through its own touch path, which must queue them there
    // before it returns (the page makes browser touch events of them). Empty: the default.
    using TouchScreen = std::function<void(const engine::PointerEvent&)>;
    static void SetTouchScreen(TouchScreen screen);

private:
    struct Step_ {
        bool hasEvent = false;
        engine::PointerEvent event;
    };
    void Push(engine::PointerEvent::Type type, engine::Vec2 at);
    void Touch(const engine::PointerEvent& e);
    std::deque<Step_> steps_;
    bool down_ = false;  // the finger is on the screen, at at_
    engine::Vec2 at_;
};

}  // namespace game::sim
