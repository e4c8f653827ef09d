/*
 * Turns gestures into a queue of steps, of which Step plays one per call, spreading a gesture over
 * frames. Tap, Drag and Pause append in the order called. Touch passes events on and tracks
 * whether the finger is down, which Cancel needs.
 */
#include "game/sim/BotHands.h"

#include <utility>

namespace game::sim {
namespace {

BotHands::TouchScreen& Screen() {
    static BotHands::TouchScreen screen;
    return screen;
}

}  // namespace

void BotHands::SetTouchScreen(TouchScreen screen) {
    Screen() = std::move(screen);
}

void BotHands::Push(engine::PointerEvent::Type type, engine::Vec2 at) {
    Step_ s;
    s.hasEvent = true;
    s.event.type = type;
    s.event.id = 0;
    s.event.position = at;
    s.event.source = engine::PointerEvent::Source::Touch;
    steps_.push_back(s);
}

void BotHands::Tap(engine::Vec2 at) {
    Push(engine::PointerEvent::Type::Down, at);
    Push(engine::PointerEvent::Type::Up, at);
}

// Queues 18 steps: down, 12 moves, 4 holds, up. Counting from 1 brings the last move to the
// target, as 12/12 = 1.
void BotHands::Drag(engine::Vec2 from, engine::Vec2 to) {
    Push(engine::PointerEvent::Type::Down, from);
    for (int i = 1; i <= kDragFrames; ++i) {
        const float t = static_cast<float>(i) / kDragFrames;
        Push(engine::PointerEvent::Type::Move, from + (to - from) * t);
    }
    for (int i = 0; i < kHoldFrames; ++i) Push(engine::PointerEvent::Type::Move, to);
    Push(engine::PointerEvent::Type::Up, to);
}

void BotHands::Pause(int frames) {
    // Empty steps keep Busy true, so Bot takes no new look meanwhile.
    for (int i = 0; i < frames; ++i) steps_.push_back({});
}

void BotHands::Touch(const engine::PointerEvent& e) {
    using Type = engine::PointerEvent::Type;
    // A move keeps the finger down only after a press.
    down_ = e.type == Type::Down || (down_ && e.type == Type::Move);
    at_ = e.position;
    if (Screen())
        Screen()(e);
    else
        engine::Input::Queue(e);
}

void BotHands::Step() {
    if (steps_.empty()) return;
    // Copied, because pop_front destroys the front element.
    const Step_ s = steps_.front();
    steps_.pop_front();
    if (s.hasEvent) Touch(s.event);
}

void BotHands::Cancel() {
    // A finger that is down is lifted where it was, so no press is left hanging.
    steps_.clear();
    if (!down_) return;
    engine::PointerEvent up;
    up.type = engine::PointerEvent::Type::Up;
    up.position = at_;
    Touch(up);
}

}  // namespace game::sim
