/*
 * Shakes a camera that hangs under a rig and measures the holder node that is slid in between the
 * two. The holder takes over the camera's local pose, jitters around it and eases back to it, and
 * later shakes use the same holder. Distances and angles are taken against that first pose.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "framework/feedback/CameraShaker.h"
#include "framework/feedback/FeedbackTestWorld.h"

using namespace framework;
using engine::Vec3;

namespace {

class CameraShakeTest : public ::testing::Test {
protected:
    void SetUp() override {
        rig = world.scene.CreateNode("CameraRig");
        // Rig offset, camera offset and tilt are all non-zero, so a holder made with a wrong pose
        // would show as a jump of the camera.
        rig->SetPosition({0, 10, -5});
        camera = world.scene.CreateNode("Camera", rig);
        camera->SetLocalPosition({1, 2, 3});
        camera->SetLocalRotation(engine::Quat::Euler(40, 0, 0));
        camera->AddComponent<engine::Camera>();
    }
    // Before the first shake this is the rig itself, so Offset() has meaning only once a shake was
    // requested.
    engine::Node* holder() const { return camera->Parent(); }
    float Offset() const { return (holder()->LocalPosition() - rest).Length(); }

    FeedbackTestWorld world;
    engine::Node* rig = nullptr;
    engine::Node* camera = nullptr;
    // The holder takes the camera's pose under the rig: its rest pose.
    Vec3 rest{1, 2, 3};
    engine::Quat restRotation = engine::Quat::Euler(40, 0, 0);
};

}  // namespace

TEST_F(CameraShakeTest, HolderSlidesInOnceBetweenTheCameraAndItsParent) {
    const Vec3 world0 = camera->Position();
    FeedbackManager::CameraShake3D();
    ASSERT_NE(holder(), rig);
    EXPECT_EQ(holder()->Name(), "CameraShakeParent");
    EXPECT_EQ(holder()->Parent(), rig);
    EXPECT_NEAR((camera->Position() - world0).Length(), 0, 1e-5f) << "the camera does not jump";
    engine::Node* first = holder();
    FeedbackManager::CameraShake2D();
    EXPECT_EQ(holder(), first);
    int holders = 0;
    for (engine::Node* n : rig->Children()) holders += n->Name() == "CameraShakeParent" ? 1 : 0;
    EXPECT_EQ(holders, 1);
}

TEST_F(CameraShakeTest, JitterFadesOutAndTheCameraComesBackToRest) {
    FeedbackManager::CameraShake3D();
    auto* shaker = holder()->GetComponent<CameraShaker>();
    ASSERT_TRUE(shaker);
    float early = 0, late = 0, turned = 0;
    // 21 frames of 1/60 s make 0.35 s, the length of the jitter. The return to rest comes after
    // it, so the shaker is still busy when the loop ends.
    for (int frame = 0; frame < 21; ++frame) {
        world.StepFrames(1);
        (frame < 10 ? early : late) = std::max(frame < 10 ? early : late, Offset());
        turned = std::max(turned, engine::Quat::Angle(holder()->LocalRotation(), restRotation));
        // Up to one amplitude on each of two axes gives a length of at most amplitude * sqrt(2).
        EXPECT_LE(Offset(), FeedbackManager::kShakeAmplitude * std::sqrt(2.0f));
    }
    EXPECT_GT(early, 0.02f);
    EXPECT_GT(turned, 0.1f) << "a 3D shake turns the holder too";
    EXPECT_TRUE(shaker->IsShaking());
    // 0.35 s of jitter and 0.2 s of return.
    world.StepSeconds(0.25f);
    EXPECT_FALSE(shaker->IsShaking());
    EXPECT_LT(Offset(), 1e-3f);
    EXPECT_LT(engine::Quat::Angle(holder()->LocalRotation(), restRotation), 0.05f);
}

TEST_F(CameraShakeTest, ANewShakeTakesOverWithoutAJump) {
    FeedbackManager::CameraShake2D(1.0f, 0.5f, 5, false);
    world.StepSeconds(0.3f);
    const Vec3 before = holder()->LocalPosition();
    // The first shake lasts 1 s, so at 0.3 s the holder is still away from rest when the second
    // one takes over.
    FeedbackManager::CameraShake2D(1.0f, 0.5f, 5, false);
    world.StepFrames(1);
    // One frame moves a quarter of the way to a point within the amplitude of where it was.
    EXPECT_LT((holder()->LocalPosition() - before).Length(), 0.5f * std::sqrt(2.0f) * 0.25f);
    EXPECT_LT(engine::Quat::Angle(holder()->LocalRotation(), restRotation), 1e-3f)
        << "a 2D shake never turns";
    // 1 s of jitter and 0.2 s of return, with some room. Had the second shake taken its starting
    // point as rest, the holder would end off its pose.
    world.StepSeconds(1.3f);
    EXPECT_LT(Offset(), 1e-3f) << "back to the rest pose taken when the shaker was made";
}

TEST(CameraShake, WithoutAMainCameraNothingShakes) {
    FeedbackTestWorld world;
    FeedbackManager::CameraShake3D(true);
    EXPECT_TRUE(
        world.log.Contains("No main camera in scene, please specify the camera you would like to shake"));
    EXPECT_FALSE(world.scene.Find("CameraShakeParent"));
}
