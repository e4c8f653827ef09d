/*
 * Moves the main camera between named poses and checks where it stands after given amounts of
 * stepped time. The fixture builds marker nodes whose position and rotation are the targets, and
 * lists them in the mover's cams. Static calls such as LerpPosition act on the mover returned by
 * Instance(), while the tests read its currentPosition and IsMoving() directly. Each test starts
 * from a forced Start pose, so the mover must be in the scene with its list filled before that
 * call. Comparing the camera with the marker nodes, not with copied numbers, keeps the
 * expectations tied to the set-up.
 */
#include <gtest/gtest.h>

#include "engine/math/AnimationCurve.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "game/camera/CameraPositionsExample.h"
#include "support/TestWorld.h"

using engine::Quat;
using engine::Vec3;
using game::CameraPositionsExample;
using Position = game::ExampleCameraPosition;

namespace {

// A main camera and the example pose mover with markers for Start and Playing; GameOver has none.
class CameraPositionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        camera = world.scene.CreateNode("Main Camera");
        camera->AddComponent<engine::Camera>();
        start = Marker("Start", {0, 10, -10}, Quat::Euler(45, 0, 0));
        playing = Marker("Playing", {4, 12, -6}, Quat::Euler(60, 20, 0));
        positions = world.scene.CreateNode("Cameras")->AddComponent<CameraPositionsExample>();
        positions->cams = {{Position::Start, start}, {Position::Playing, playing}, {Position::GameOver, {}}};
        // The static calls find their target through Instance(). If another mover answered, the
        // tests would read one object and move another, so set-up stops here.
        ASSERT_EQ(CameraPositionsExample::Instance(), positions);
        // Puts both the camera and currentPosition at Start, which is why a later lerp to Start
        // counts as a move to the current pose.
        CameraPositionsExample::ForcePosition(Position::Start);
    }

    engine::Node* Marker(const char* name, Vec3 position, Quat rotation) {
        engine::Node* n = world.scene.CreateNode(name);
        n->SetPosition(position);
        n->SetRotation(rotation);
        return n;
    }

    TestWorld world;
    engine::Node* camera = nullptr;
    engine::Node* start = nullptr;
    engine::Node* playing = nullptr;
    CameraPositionsExample* positions = nullptr;
};

TEST_F(CameraPositionsTest, LerpReachesThePoseExactlyOnGameTimeAndIsMovingThroughout) {
    EXPECT_EQ(camera->Position(), start->Position());
    CameraPositionsExample::LerpPosition(Position::Playing, 0.5f);
    // The target becomes the current pose as soon as the move begins, not when the camera arrives.
    EXPECT_EQ(positions->currentPosition, Position::Playing);
    world.StepSeconds(0.25f);
    EXPECT_TRUE(positions->IsMoving());
    const Vec3 halfway = camera->Position();
    // The default curve eases in and out symmetrically: half the time is half the way.
    EXPECT_NEAR(halfway.x, 2, 0.15f);
    // Game time: a paused battle holds the move.
    engine::Time::SetTimeScale(0);
    // A full second is twice the length of the move, so a move running on unscaled time would have
    // finished here.
    world.StepSeconds(1);
    EXPECT_EQ(camera->Position(), halfway);
    EXPECT_TRUE(positions->IsMoving());
    engine::Time::SetTimeScale(1);
    // With the 0.25 s from before, 0.55 s of game time have passed for a 0.5 s move. The overshoot
    // must end exactly on the marker, hence the exact comparison.
    world.StepSeconds(0.3f);
    EXPECT_FALSE(positions->IsMoving());
    EXPECT_EQ(camera->Position(), playing->Position());
    EXPECT_EQ(camera->Rotation(), playing->Rotation());
}

TEST_F(CameraPositionsTest, LerpWithItsOwnCurve) {
    // A curve that stays at 0 until the very end: the camera waits, then lands on the pose.
    const engine::AnimationCurve late({{0, 0, 0, 0}, {0.9f, 0, 0, 0}, {1, 1, 0, 0}});
    CameraPositionsExample::LerpPosition(Position::Playing, 1, late);
    // 0.8 of the 1 s move lies in the flat part of the curve, which ends at 0.9. The next step
    // brings the total to 1.1 s, past the end.
    world.StepSeconds(0.8f);
    EXPECT_EQ(camera->Position(), start->Position());
    world.StepSeconds(0.3f);
    EXPECT_EQ(camera->Position(), playing->Position());
}

TEST_F(CameraPositionsTest, LerpToTheCurrentPoseOrAPoseWithoutMarkerLeavesTheCameraStill) {
    // Away from both markers, so that a move or a snap to either of them would show.
    camera->SetPosition({1, 2, 3});
    positions->LerpTo(Position::Start, 0.5f, positions->defaultLerpCurve);
    EXPECT_FALSE(positions->IsMoving());
    positions->LerpTo(Position::GameOver, 0.5f, positions->defaultLerpCurve);
    EXPECT_TRUE(world.log.Contains("Missing camera position: GameOver"));
    EXPECT_FALSE(positions->IsMoving());
    // A refused pose leaves currentPosition alone; otherwise the mover would claim a pose the
    // camera never took.
    EXPECT_EQ(positions->currentPosition, Position::Start);
    // Longer than the 0.5 s asked for, so a move started by mistake would have finished.
    world.StepSeconds(0.6f);
    EXPECT_EQ(camera->Position(), Vec3(1, 2, 3));
}

TEST_F(CameraPositionsTest, ForcePositionStopsAMoveUnderWay) {
    CameraPositionsExample::LerpPosition(Position::Playing, 1);
    world.StepSeconds(0.4f);
    CameraPositionsExample::ForcePosition(Position::Start);
    EXPECT_FALSE(positions->IsMoving());
    // 0.4 s and 1 s exceed the length of the first move. Had it survived the force, the camera
    // would now stand at Playing.
    world.StepSeconds(1);
    EXPECT_EQ(camera->Position(), start->Position());
    EXPECT_EQ(camera->Rotation(), start->Rotation());
    EXPECT_EQ(positions->currentPosition, Position::Start);
}

TEST_F(CameraPositionsTest, SetPositionPlacesTheCameraAtTheCurrentPose) {
    camera->SetPosition({1, 2, 3});
    positions->SetPosition();
    EXPECT_EQ(camera->Position(), start->Position());
    // Written directly because LerpTo refuses a pose without a marker and would keep Start.
    positions->currentPosition = Position::GameOver;
    positions->SetPosition();
    EXPECT_EQ(world.log.Count("Missing camera position: GameOver"), 1);
    EXPECT_EQ(camera->Position(), start->Position());
}

TEST_F(CameraPositionsTest, EditingCheckKeepsOneEntryPerPoseInOrder) {
    // Out of order, with Start twice and Playing absent. The check sorts by pose, keeps the first
    // Start entry with its marker and drops the empty one, and adds Playing without a marker.
    positions->cams = {{Position::GameOver, playing}, {Position::Start, start}, {Position::Start, {}}};
    positions->OnValueChanged();
    ASSERT_EQ(positions->cams.size(), 3u);
    EXPECT_EQ(positions->cams[0].position, Position::Start);
    EXPECT_EQ(positions->cams[0].cam.Get(), start);
    EXPECT_EQ(positions->cams[1].position, Position::Playing);
    EXPECT_FALSE(positions->cams[1].cam);
    EXPECT_EQ(positions->cams[2].position, Position::GameOver);
    EXPECT_EQ(positions->cams[2].cam.Get(), playing);
}

}  // namespace
