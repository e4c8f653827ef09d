#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "game/board/BoardTemplates.h"
#include "game/board/Grid.h"
#include "game/board/GridElement.h"
#include "game/camera/CameraController.h"
#include "game/combat/FakeTarget.h"
#include "game/combat/Targetables.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

using engine::Vec3;
using game::CameraController;
using testing_support::FakeTarget;

namespace {

// The shipped camera values, a portrait screen, no targets; tests that need one world per case
// make their own.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::SetDataFolder(std::filesystem::path(SPINWARD_SOURCE_DIR) / "data");
        engine::Screen::Set(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
        game::Targetables::Clear();
        CameraController::isMenuState = nullptr;
    }
    void TearDown() override {
        game::Targetables::Clear();
        CameraController::isMenuState = nullptr;
        engine::Resources::SetDataFolder(std::filesystem::path(SPINWARD_SOURCE_DIR) / "data");
    }

    static void AddBoard(TestWorld& w) {
        game::RegisterBoardTemplates(w.scene.Templates());
        ASSERT_NE(w.scene.Instantiate("Board"), nullptr);
    }
    static FakeTarget* AddUnit(TestWorld& w, Vec3 position, bool playerOwned) {
        engine::Node* n = w.scene.CreateNode(playerOwned ? "Unit" : "Enemy");
        n->SetPosition(position);
        auto* unit = n->AddComponent<FakeTarget>();
        unit->playerOwned = playerOwned;
        game::Targetables::AddTargetable(unit);
        return unit;
    }
};

// One world that may hold the real board and stand-in units.
class CameraControllerTest : public CameraTest {
protected:
    void AddBoard() { CameraTest::AddBoard(world); }
    FakeTarget* AddUnit(Vec3 position, bool playerOwned) {
        return CameraTest::AddUnit(world, position, playerOwned);
    }
    // Steps whole frames until the set-up move under way has ended; returns the frames run.
    int FinishMove(CameraController& c) {
        int frames = 0;
        while (c.IsMoving() && frames < 1000) {
            world.StepFrames(1);
            ++frames;
        }
        return frames;
    }
    static float Size(const CameraController& c) { return c.cam->orthographicSize; }

    TestWorld world;
};

// Info lines (development builds) are no fault.
int Faults(const engine::Log::Capture& log) {
    return log.Count("", engine::LogLevel::Error) + log.Count("", engine::LogLevel::Warning);
}

bool InView(const engine::Camera& cam, Vec3 world) {
    const Vec3 v = cam.WorldToViewportPoint(world);
    return v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
}

TEST_F(CameraControllerTest, CreationMakesBothCamerasAndStaysAtTheMenuPose) {
    CameraController* c = CameraController::Instance();
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(c->cam && c->uiCam);
    EXPECT_EQ(c->uiCam->node()->Parent(), c->node());
    EXPECT_EQ(c->uiCam->node()->SiblingIndex(), 0);
    EXPECT_EQ(engine::Camera::Main(world.scene), c->cam.Get());
    EXPECT_FLOAT_EQ(c->aspect, 720.0f / 1280.0f);
    EXPECT_TRUE(c->isMainMenu);
    EXPECT_FALSE(c->isBattleCam);
    // The forced menu pose holds at once and through the move that follows it.
    for (int frame = 0; frame <= 70; frame += 10) {
        SCOPED_TRACE(frame);
        EXPECT_EQ(c->node()->Position(), c->mainMenuPosition.position);
        EXPECT_LT(engine::Quat::Angle(c->node()->Rotation(), c->mainMenuPosition.rotation), 1e-3f);
        EXPECT_EQ(Size(*c), c->mainMenuSize);
        world.StepFrames(10);
    }
    // The measuring frame is the start pose the controller's own camera was created in.
    EXPECT_EQ(c->t.position, Vec3(0, 20.68f, -10.08f));
    EXPECT_LT(engine::Quat::Angle(c->t.rotation, engine::Quat::AngleAxis(55, Vec3::Right())), 1e-3f);
    EXPECT_EQ(Faults(world.log), 0);
}

// The menu and placement poses are reached exactly when their move ends, and not before; the
// battle set-up turns the framing on when its move ends. All on real time: the battle is paused.
TEST_F(CameraControllerTest, EachSetUpIsReachedExactlyAtTheEndOfItsMove) {
    CameraController* c = CameraController::Instance();
    ASSERT_NE(c, nullptr);
    FinishMove(*c);
    engine::Time::SetTimeScale(0);
    struct Case {
        const char* name;
        void (*go)(CameraController&);
        bool menu;
    };
    const Case cases[] = {
        {"PlaceCards", [](CameraController& cc) { cc.PlaceCards(); }, false},
        {"MainMenu", [](CameraController& cc) { cc.MainMenu(); }, true},
        {"PlaceCards again", [](CameraController& cc) { cc.PlaceCards(); }, false},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        const Vec3 pose = tc.menu ? c->mainMenuPosition.position : c->startPosition;
        const engine::Quat rotation = tc.menu ? c->mainMenuPosition.rotation : c->startRotation;
        const float size = tc.menu ? c->mainMenuSize : c->placeCardsCamSize;
        const Vec3 from = c->node()->Position();
        tc.go(*c);
        world.StepSeconds(0.5f);
        EXPECT_TRUE(c->IsMoving());
        EXPECT_NE(c->node()->Position(), pose);
        EXPECT_GT(Vec3::Distance(c->node()->Position(), from), 0.1f);
        EXPECT_NE(Size(*c), size);
        const int frames = FinishMove(*c);
        EXPECT_NEAR(frames, 30, 1);
        EXPECT_EQ(c->node()->Position(), pose);
        EXPECT_EQ(c->node()->Rotation(), rotation);
        EXPECT_EQ(Size(*c), size);
        EXPECT_EQ(c->isMainMenu, tc.menu);
        EXPECT_FALSE(c->isBattleCam);
    }

    engine::Time::SetTimeScale(1);
    c->SetBattleCam();
    world.StepSeconds(0.5f);
    EXPECT_FALSE(c->isBattleCam);
    EXPECT_NEAR(FinishMove(*c), 30, 1);
    EXPECT_TRUE(c->isBattleCam);
    EXPECT_FALSE(c->isMainMenu);
    EXPECT_EQ(c->node()->Rotation(), c->startRotation);
}

// Spreads of units on and around the island: once the battle camera has settled, every unit and
// every board cell is on screen, unless the spread is wider than the largest battle size allows;
// then the camera stops growing at that size and leans towards the units.
TEST_F(CameraTest, BattleFramingKeepsEveryUnitOnScreenWithinItsLimits) {
    struct Case {
        const char* name;
        std::vector<Vec3> player, enemy;
        bool capped;
        int leansX;  // sign of the camera's sideways shift; 0: none expected
    };
    const std::vector<Case> cases = {
        {"board only", {}, {}, false, 0},
        {"defenders around the king", {{0.8f, 0, 0.5f}, {-0.8f, 0, -0.5f}, {0, 0, 1.7f}}, {}, false, 0},
        {"a ring of landings on the beach",
         {},
         {{5, 0, 0}, {-5, 0, 0}, {0, 0, 5}, {0, 0, -5}, {3.5f, 0, 3.5f}, {-3.5f, 0, -3.5f}},
         false,
         0},
        {"a landing far in front and one behind", {{0, 0, -8}}, {{0, 0, 9}}, false, 0},
        {"units standing high on the plateau", {{0, 3, 0}, {1.7f, 3, 0}}, {{-3.4f, 0.5f, 0}}, false, 0},
        {"a boat far to the right", {}, {{12, 0, 0}}, true, 1},
        {"boats far out to the left", {}, {{-15, 0, 3}, {-14, 0, -3}}, true, -1},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        game::Targetables::Clear();
        TestWorld caseWorld;
        AddBoard(caseWorld);
        std::vector<Vec3> units;
        for (bool player : {true, false})
            for (Vec3 p : player ? tc.player : tc.enemy) {
                AddUnit(caseWorld, p, player);
                units.push_back(p);
            }
        CameraController* c = CameraController::Instance();
        ASSERT_NE(c, nullptr);
        c->PlaceCards();
        caseWorld.StepSeconds(1.1f);
        c->SetBattleCam();
        caseWorld.StepSeconds(6);
        ASSERT_TRUE(c->isBattleCam);
        const engine::Camera& cam = *c->cam;
        EXPECT_LE(cam.orthographicSize, c->battleCamSize + 1e-4f);
        if (tc.capped) {
            EXPECT_NEAR(cam.orthographicSize, c->battleCamSize, 1e-3f);
        } else {
            EXPECT_LT(cam.orthographicSize, c->battleCamSize);
            for (Vec3 p : units) EXPECT_TRUE(InView(cam, p)) << p.x << ", " << p.y << ", " << p.z;
            for (const auto& cell : game::Grid::Instance()->elements) {
                EXPECT_TRUE(InView(cam, cell->node()->Position()));
            }
        }
        if (tc.leansX != 0)
            EXPECT_GT(c->node()->Position().x * static_cast<float>(tc.leansX), 1.0f);
        else
            EXPECT_NEAR(c->node()->Position().x, 0, 0.01f);
        EXPECT_EQ(Faults(caseWorld.log), 0);
    }
}

TEST_F(CameraControllerTest, InterfaceCameraSizeFollowsTheMainCameraThroughEverySetUp) {
    AddBoard();
    FakeTarget* runner = AddUnit({0, 0, 0}, true);
    CameraController* c = CameraController::Instance();
    ASSERT_NE(c, nullptr);
    std::vector<float> sizes;
    auto watch = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            world.StepFrames(1);
            ASSERT_EQ(c->uiCam->orthographicSize, Size(*c));
            sizes.push_back(Size(*c));
        }
    };
    c->PlaceCards();
    watch(30);
    c->SetBattleCam();
    watch(60);
    // A unit running out to the beach makes the battle camera grow frame by frame.
    for (int i = 0; i < 60; ++i) {
        runner->node()->SetPosition({5.0f * static_cast<float>(i) / 60.0f, 0, 0});
        watch(1);
    }
    c->MainMenu();
    watch(70);
    // The sizes did change, so the mirror was tested on moving values.
    EXPECT_NE(sizes.front(), sizes[60]);
    EXPECT_NE(sizes[89], sizes[149]);
    EXPECT_EQ(sizes.back(), c->mainMenuSize);
}

TEST_F(CameraControllerTest, MenuStateTakesNoFramingSamples) {
    AddBoard();
    AddUnit({4, 0, 0}, false);
    CameraController* c = CameraController::Instance();
    ASSERT_NE(c, nullptr);
    const Vec3 before = c->battlePos;
    CameraController::isMenuState = [] { return true; };
    c->GetBattleOrtho();
    EXPECT_TRUE(c->battlePosAvgList.empty());
    EXPECT_TRUE(c->battleOrthAvgList.empty());
    EXPECT_EQ(c->battlePos, before);
    CameraController::isMenuState = [] { return false; };
    c->GetBattleOrtho();
    EXPECT_EQ(c->battlePosAvgList.size(), 1u);
    EXPECT_GT(c->battlePos.x, before.x);
}

TEST_F(CameraControllerTest, SmoothingAveragesTheLastSamplesAndRestartsAtPlaceCards) {
    AddBoard();
    FakeTarget* unit = AddUnit({8, 0, 0}, false);
    CameraController* c = CameraController::Instance();
    ASSERT_NE(c, nullptr);
    for (int i = 0; i < 8; ++i) c->GetBattleOrtho();
    EXPECT_EQ(c->battlePosAvgList.size(), 5u);
    EXPECT_EQ(c->battleOrthAvgList.size(), 5u);
    const Vec3 right = c->battlePos;
    EXPECT_GT(right.x, 0.5f);

    // One sample on the other side moves the average a fifth of the way.
    unit->node()->SetPosition({-8, 0, 0});
    c->GetBattleOrtho();
    const Vec3 left = c->battlePosAvgList.back();
    EXPECT_NEAR(c->battlePos.x, right.x + (left.x - right.x) / 5, 1e-4f);

    // After PlaceCards the first battle sample stands alone.
    c->PlaceCards();
    EXPECT_TRUE(c->battlePosAvgList.empty());
    c->GetBattleOrtho();
    EXPECT_EQ(c->battlePos, left);
    EXPECT_EQ(c->battleOrtho, c->battleOrthAvgList.back());
}

TEST_F(CameraControllerTest, FramingAlwaysHoldsTheStartViewCentre) {
    CameraController* c = CameraController::Instance();
    ASSERT_NE(c, nullptr);
    const engine::Plane plane(c->t.rotation * Vec3::Forward(), c->startPosition);
    const Vec3 back = c->t.rotation * Vec3::Back();
    // Points are pushed 2 outwards along x and z and lifted to at least 2.1.
    const engine::Rect r = c->EncompassList({{3, 0, 0}}, engine::Rect(), plane, back);
    EXPECT_EQ(r.x, 0);
    EXPECT_NEAR(r.width, 5, 1e-4f);
    // A point right below the start view's centre, at the lowest framed height, lands on it.
    const Vec3 centre =
        c->startPosition + (c->t.rotation * Vec3::Forward()) *
                               ((c->startPosition.y - 2.1f) / -(c->t.rotation * Vec3::Forward()).y);
    const engine::Rect one = c->EncompassList({{0, 0, centre.z - 2}}, engine::Rect(), plane, back);
    EXPECT_NEAR(one.height, 0, 1e-3f);
    EXPECT_NEAR(one.width, 2, 1e-4f);
}

// A move replaces the one under way: a battle move cut short by card placement neither fights it
// nor turns the battle framing on when it would have ended.
TEST_F(CameraControllerTest, ANewSetUpReplacesTheMoveUnderWay) {
    AddBoard();
    AddUnit({5, 0, 0}, false);
    CameraController* c = CameraController::Instance();
    ASSERT_NE(c, nullptr);
    FinishMove(*c);
    c->SetBattleCam();
    world.StepSeconds(0.5f);
    c->PlaceCards();
    world.StepSeconds(0.7f);
    EXPECT_FALSE(c->isBattleCam);
    EXPECT_TRUE(c->IsMoving());
    FinishMove(*c);
    EXPECT_FALSE(c->isBattleCam);
    EXPECT_EQ(c->node()->Position(), c->startPosition);
    EXPECT_EQ(Size(*c), c->placeCardsCamSize);
    world.StepFrames(30);
    EXPECT_EQ(c->node()->Position(), c->startPosition);
}

TEST_F(CameraControllerTest, DestroyedMidMoveStopsQuietly) {
    CameraController* c = CameraController::Instance();
    ASSERT_NE(c, nullptr);
    c->PlaceCards();
    world.StepFrames(10);
    world.scene.Destroy(c->node());
    world.StepSeconds(1.5f);
    EXPECT_EQ(Faults(world.log), 0);
    // A new controller comes up at the menu pose.
    EXPECT_EQ(world.scene.FindComponents<CameraController>(true).size(), 0u);
    CameraController* again = CameraController::Instance();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->isMainMenu);
    EXPECT_EQ(again->node()->Position(), again->mainMenuPosition.position);
}

TEST_F(CameraTest, BadOrMissingValuesFallBackToTheShippedOnes) {
    struct Case {
        const char* name;
        const char* file;  // null: no file
        const char* message;
    };
    const Case cases[] = {
        {"missing file", nullptr, "Could not load the camera values \"Camera\""},
        {"size of 0",
         R"({"zoomAnimation": [[0,0],[1,1]], "placeCardsCamSize": 9, "battleCamSize": 0,
             "mainMenuSize": 6, "mainMenuPosition": [0,14,-8], "mainMenuRotation": [55,0,0]})",
         "Camera.json: field 'battleCamSize' must be above 0"},
        {"no curve",
         R"({"placeCardsCamSize": 9, "battleCamSize": 13, "mainMenuSize": 6,
             "mainMenuPosition": [0,14,-8], "mainMenuRotation": [55,0,0]})",
         "Camera.json: field 'zoomAnimation' missing"},
        {"curve of the wrong kind",
         R"({"zoomAnimation": 5, "placeCardsCamSize": 9, "battleCamSize": 13, "mainMenuSize": 6,
             "mainMenuPosition": [0,14,-8], "mainMenuRotation": [55,0,0]})",
         "Camera.json: field 'zoomAnimation'"},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        testing_support::TempDir dir;
        if (tc.file) dir.Write("Camera.json", tc.file);
        engine::Resources::SetDataFolder(dir.Path());
        TestWorld caseWorld;
        CameraController* c = CameraController::Instance();
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(caseWorld.log.Contains(tc.message));
        const game::CameraValues shipped;
        EXPECT_EQ(c->battleCamSize, shipped.battleCamSize);
        EXPECT_EQ(c->node()->Position(), shipped.mainMenuPosition);
    }
    // The faults were meant; later content checks in this process must not see them.
    engine::Resources::ClearErrors();
}

}  // namespace
