/*
 * Checks that a camera's conversions between world points, screen points and rays agree with one
 * another, and which camera is picked as the main one. Each test starts from the same 720 by 1280
 * screen and a tilted camera with an orthographic size of 8, and the literal pixel values expected
 * below follow from those numbers.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "support/TestWorld.h"

namespace {

using engine::Vec3;

class CameraFixture : public ::testing::Test {
protected:
    // The body runs after the member initialisers, so the world already exists here and the null
    // given to cam is replaced.
    CameraFixture() {
        engine::Screen::Set(720, 1280);
        auto* n = world.scene.CreateNode("Camera");
        // The game's placement pose: up and behind the board, tilted 55 degrees down.
        n->SetPosition({0, 20.68f, -10.08f});
        n->SetRotation(engine::Quat::Euler(55, 0, 0));
        cam = n->AddComponent<engine::Camera>();
        cam->orthographicSize = 8;
    }
    TestWorld world;
    engine::Camera* cam = nullptr;
};

TEST_F(CameraFixture, WorldAndScreenPointsRoundTrip) {
    for (Vec3 p : {Vec3{0, 0, 0}, Vec3{3, 0, -2}, Vec3{-4, 2.5f, 5}}) {
        const Vec3 s = cam->WorldToScreenPoint(p);
        // The z of the screen point carries the depth along the view, which is what lets a point
        // off the ground, such as the third one, come back.
        const Vec3 back = cam->ScreenToWorldPoint(s);
        EXPECT_NEAR(back.x, p.x, 1e-3f);
        EXPECT_NEAR(back.y, p.y, 1e-3f);
        EXPECT_NEAR(back.z, p.z, 1e-3f);
    }
}

TEST_F(CameraFixture, OrthographicSizeIsHalfTheViewHeight) {
    const Vec3 centre = cam->node()->Position() + cam->node()->Forward() * 20;
    // A point straight ahead lands mid-screen, at 720 / 2 and 1280 / 2, with its distance of 20 as
    // z.
    const Vec3 s = cam->WorldToScreenPoint(centre);
    EXPECT_NEAR(s.x, 360, 1e-2f);
    EXPECT_NEAR(s.y, 640, 1e-2f);
    EXPECT_NEAR(s.z, 20, 1e-3f);
    // One orthographic size up along the camera's up reaches the top edge.
    EXPECT_NEAR(cam->WorldToScreenPoint(centre + cam->node()->Up() * 8).y, 1280, 1e-2f);
    // Width follows the aspect: 8 x 720 / 1280 = 4.5 units to the right edge.
    EXPECT_NEAR(cam->WorldToScreenPoint(centre + cam->node()->Right() * 4.5f).x, 720, 1e-2f);
    // The full view height is 2 x 8 = 16 units, spread over 1280 pixels.
    EXPECT_NEAR(cam->WorldUnitsPerPixel(), 16.0f / 1280, 1e-6f);
}

TEST_F(CameraFixture, ScreenRaysRunAlongTheViewAndMeetTheBoard) {
    const Vec3 target{2, 0, 1};
    const Vec3 s = cam->WorldToScreenPoint(target);
    // Only x and y go in, so the depth is lost; it is regained by meeting the plane y = 0, on
    // which the target lies.
    const engine::Ray ray = cam->ScreenPointToRay({s.x, s.y});
    // Walk the ray down to the ground plane.
    const float t = -ray.origin.y / ray.direction.y;
    const Vec3 hit = ray.GetPoint(t);
    EXPECT_NEAR(hit.x, target.x, 1e-3f);
    EXPECT_NEAR(hit.z, target.z, 1e-3f);
}

TEST_F(CameraFixture, MainIsTheFirstEnabledMainCamera) {
    EXPECT_EQ(engine::Camera::Main(world.scene), cam);
    // The new camera is left at its defaults, and it can take over below only because isMain
    // starts out true.
    auto* second = world.scene.CreateNode("UI")->AddComponent<engine::Camera>();
    EXPECT_EQ(engine::Camera::Main(world.scene), cam);
    cam->SetEnabled(false);
    EXPECT_EQ(engine::Camera::Main(world.scene), second);
    second->isMain = false;
    EXPECT_EQ(engine::Camera::Main(world.scene), nullptr);
}

}  // namespace
