/*
 * Loads a small state machine from JSON and checks how the animator moves through it as the world
 * steps. A trigger or a direct Play enters a state, the state runs for its duration, and its end
 * is reported through onStateEnd before the next state, if there is one, takes over. The tests
 * compare the list of ended states with the current one, and cover real-time running, holding and
 * looping.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/ui/Animator.h"
#include "support/TestWorld.h"

namespace {

// Hidden and Shown have no duration, so they end as soon as they are entered. The last state has
// no name and the Broken trigger maps to a number: both are reported in the log while the rest
// still loads.
const char* kPopup = R"({
  "default": "Hidden",
  "states": [
    {"name": "Hidden"},
    {"name": "Show", "duration": 0.5, "next": "Shown"},
    {"name": "Shown"},
    {"name": "Hide", "duration": 0.25, "next": "Hidden"},
    {"name": "Fall", "duration": 1},
    {"name": "Breathe", "duration": 0.5, "next": "Breathe"},
    {"duration": 1}
  ],
  "triggers": {"Open": "Show", "Close": "Hide", "Broken": 3}
})";

class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        animator = world.scene.CreateNode("Popup")->AddComponent<engine::Animator>();
        animator->Load(*engine::ParseJson(kPopup));
        animator->onStateEnd.Add([this](const std::string& s) { ended.push_back(s); });
        world.StepFrames(1);  // the zero-length default ends at once
        // Drops the end of the default state, so each test sees only the states it caused itself.
        ended.clear();
    }
    TestWorld world;
    engine::Animator* animator = nullptr;
    std::vector<std::string> ended;
};

TEST_F(AnimatorTest, AStateEndsAfterItsAuthoredDurationAndMovesOn) {
    EXPECT_EQ(world.log.Count("Animator state without a name"), 1);
    EXPECT_EQ(world.log.Count("Animator trigger without a state: Broken"), 1);
    animator->SetTrigger("Open");
    EXPECT_EQ(animator->CurrentState(), "Show");
    // 0.45 s of 0.5 s is 0.9 of the state, so it has not ended yet.
    world.StepSeconds(0.45f);
    EXPECT_TRUE(ended.empty());
    EXPECT_GT(animator->NormalizedTime(), 0.85f);
    // The total of about 0.55 s passes the end of Show. Shown follows, ends at once for lack of a
    // duration, and stays current because it names no next state.
    world.StepSeconds(0.1f);
    EXPECT_EQ(ended, (std::vector<std::string>{"Show", "Shown"}));
    EXPECT_EQ(animator->CurrentState(), "Shown");
}

TEST_F(AnimatorTest, TriggersRunOnRealTimeWhileTheGameIsPaused) {
    engine::Time::SetTimeScale(0);
    animator->SetTrigger("Close");
    world.StepSeconds(0.3f);
    EXPECT_EQ(ended, (std::vector<std::string>{"Hide", "Hidden"}));
    // A trigger not listed plays the state of its own name; an unknown one is refused.
    animator->SetTrigger("Shown");
    EXPECT_EQ(animator->CurrentState(), "Shown");
    animator->SetTrigger("Missing");
    EXPECT_EQ(animator->CurrentState(), "Shown");
    EXPECT_EQ(world.log.Count("Animator has no state Missing"), 1);
    // The scale is static and would otherwise stay at 0 after this test.
    engine::Time::SetTimeScale(1);
}

// A state without a next one holds its last moment; one that names itself starts over.
TEST_F(AnimatorTest, AStateWithoutANextOneHoldsItsEndAndALoopStartsOver) {
    animator->Play("Fall");
    world.StepSeconds(1.2f);
    EXPECT_EQ(ended, std::vector<std::string>{"Fall"});
    EXPECT_EQ(animator->CurrentState(), "Fall");
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 1);
    // Another second changes nothing: the normalized time stays at 1 instead of growing past it.
    world.StepSeconds(1);
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 1);

    ended.clear();
    animator->Play("Breathe");
    world.StepSeconds(0.6f);
    EXPECT_EQ(ended, std::vector<std::string>{"Breathe"});
    EXPECT_EQ(animator->CurrentState(), "Breathe");
    // 0.6 s is one pass of 0.5 s plus about 0.1 s of the next, or roughly 0.2 of the state.
    EXPECT_LT(animator->NormalizedTime(), 0.5f);
}

}  // namespace
