// The bot's finger: its gestures reach the touch screen a front end puts in place, one event a
// step, and a finger still down when the bot stops is lifted there too, so no press hangs.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"
#include "game/sim/BotHands.h"

namespace {

using engine::Input;
using engine::PointerEvent;
using game::sim::BotHands;
using Type = PointerEvent::Type;

class BotHandsTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override {
        BotHands::SetTouchScreen({});
        Input::Reset();
    }
    void Record() {
        BotHands::SetTouchScreen([this](const PointerEvent& e) { touches.push_back(e); });
    }
    std::vector<PointerEvent> touches;
};

TEST_F(BotHandsTest, DragGoesToTheTouchScreenOneEventAStep) {
    Record();
    BotHands hands;
    hands.Drag({100, 200}, {300, 600});
    int steps = 0;
    for (; hands.Busy(); ++steps) {
        hands.Step();
        ASSERT_EQ(touches.size(), static_cast<size_t>(steps + 1)) << "one event each step";
    }
    ASSERT_EQ(steps, 1 + BotHands::kDragFrames + BotHands::kHoldFrames + 1);
    EXPECT_EQ(touches.front().type, Type::Down);
    EXPECT_EQ(touches.front().position, (engine::Vec2{100, 200}));
    EXPECT_EQ(touches.back().type, Type::Up);
    EXPECT_EQ(touches.back().position, (engine::Vec2{300, 600}));
    for (size_t i = 1; i + 1 < touches.size(); ++i) EXPECT_EQ(touches[i].type, Type::Move) << i;
    // The touch screen queues them itself; nothing went to the engine's input behind its back.
    Input::Dispatch();
    EXPECT_FALSE(Input::PointerDown(0));
    EXPECT_EQ(Input::PointerPosition(0), (engine::Vec2{}));
}

TEST_F(BotHandsTest, CancelLiftsAFingerThatIsDownWhereItWas) {
    Record();
    BotHands hands;
    hands.Drag({0, 0}, {120, 240});
    for (int i = 0; i < 4; ++i) hands.Step();  // down and three moves
    const engine::Vec2 last = touches.back().position;
    hands.Cancel();
    EXPECT_FALSE(hands.Busy());
    ASSERT_EQ(touches.size(), 5u);
    EXPECT_EQ(touches.back().type, Type::Up);
    EXPECT_EQ(touches.back().position, last);
    // Lifted once; a finger that is up is not lifted again.
    hands.Cancel();
    hands.Tap({5, 5});
    hands.Step();
    hands.Step();
    hands.Cancel();
    EXPECT_EQ(touches.size(), 7u);
}

TEST_F(BotHandsTest, WithoutATouchScreenTheInputTakesTheTouches) {
    BotHands hands;
    hands.Tap({40, 50});
    hands.Step();
    Input::Dispatch();
    EXPECT_TRUE(Input::PointerDown(0));
    EXPECT_EQ(Input::PointerPosition(0), (engine::Vec2{40, 50}));
    hands.Step();
    Input::Dispatch();
    EXPECT_FALSE(Input::PointerDown(0));
}

}  // namespace
