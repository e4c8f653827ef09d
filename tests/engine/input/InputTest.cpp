/*
 * Queues pointer and key events and steps a test world frame by frame to see when they take
 * effect. Input's state is static, so the fixture resets it around each test and installs it into
 * the world's scene, where StepFrames delivers the queue.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"
#include "support/TestWorld.h"

namespace {

using engine::Input;
using engine::Key;
using engine::KeyEvent;
using engine::PointerEvent;

class InputFixture : public ::testing::Test {
protected:
    InputFixture() {
        Input::Reset();
        Input::Install(world.scene);
    }
    // The body runs before the members are destroyed, so Input is reset while the world still
    // exists.
    ~InputFixture() override { Input::Reset(); }
    TestWorld world;
};

TEST_F(InputFixture, EventsArriveAtTheFramesInputStepInOrder) {
    std::vector<int> seen;
    Input::OnPointer().Add(
        [&](const PointerEvent& e) { seen.push_back(static_cast<int>(e.type) * 10 + e.id); });
    Input::Queue(PointerEvent{PointerEvent::Type::Down, 1, {5, 6}});
    Input::Queue(PointerEvent{PointerEvent::Type::Move, 1, {7, 8}});
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(Input::PointerDown(1));
    world.StepFrames(1);
    // Down counts as 0 and Move as 2, so with id 1 they read 0 * 10 + 1 = 1 and 2 * 10 + 1 = 21.
    EXPECT_EQ(seen, (std::vector<int>{1, 21}));
    EXPECT_TRUE(Input::PointerDown(1));
    EXPECT_EQ(Input::PointerPosition(1), engine::Vec2(7, 8));
    Input::Queue(PointerEvent{PointerEvent::Type::Up, 1, {7, 8}});
    world.StepFrames(1);
    EXPECT_FALSE(Input::PointerDown(1));
}

TEST_F(InputFixture, KeyDownAndUpLastOneFrameAndRepeatsAreNoNewPress) {
    Input::Queue(KeyEvent{Key::F, true, false});
    world.StepFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(Key::F));
    EXPECT_TRUE(Input::GetKey(Key::F));
    // The last field marks a repeat: the key stays held, but no new press is reported.
    Input::Queue(KeyEvent{Key::F, true, true});
    world.StepFrames(1);
    EXPECT_FALSE(Input::GetKeyDown(Key::F));
    EXPECT_TRUE(Input::GetKey(Key::F));
    Input::Queue(KeyEvent{Key::F, false, false});
    world.StepFrames(1);
    EXPECT_TRUE(Input::GetKeyUp(Key::F));
    EXPECT_FALSE(Input::GetKey(Key::F));
    world.StepFrames(1);
    EXPECT_FALSE(Input::GetKeyUp(Key::F));
}

TEST_F(InputFixture, BackIsTakenOnlyByAHandlerThatSaysSo) {
    EXPECT_FALSE(Input::Back());
    bool popupOpen = true;
    Input::SetBackHandler([&] {
        const bool took = popupOpen;
        popupOpen = false;
        return took;
    });
    // The first call closes the popup and reports it taken; the second finds nothing open.
    EXPECT_TRUE(Input::Back());
    EXPECT_FALSE(Input::Back());
}

}  // namespace
