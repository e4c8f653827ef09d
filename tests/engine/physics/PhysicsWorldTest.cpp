#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/physics/KinematicBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PrismCollider.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SphereCollider.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {
// Writes "+Other" on enter and "-Other" on leave, and checks that a pair never enters twice or
// leaves without having entered.
class Recorder : public Component {
public:
    std::vector<std::string> events;
    std::map<const Collider*, int> inside;
    bool balanced = true;

    void OnTriggerEnter(Collider& other) override {
        events.push_back("+" + other.node()->Name());
        if (++inside[&other] != 1) balanced = false;
    }
    void OnTriggerExit(Collider& other) override {
        events.push_back("-" + other.node()->Name());
        if (--inside[&other] != 0) balanced = false;
    }
    int Count(char sign) const {
        int n = 0;
        for (const std::string& e : events) n += e[0] == sign;
        return n;
    }
};

// Turns its body about y by a fixed angle every physics step, as the king does.
class Spinner : public Component {
public:
    float degreesPerStep = 3.6f;
    float yaw = 0;
    int steps = 0;
    void FixedUpdate() override {
        yaw += degreesPerStep;
        ++steps;
        node()->GetComponent<KinematicBody>()->MoveRotation(Quat::Euler(0, yaw, 0));
    }
};

int LayerOf(const char* name) {
    return LayerMask::NameToLayer(name);
}

// The king's sight-cone mesh: 2w wide at the apex, opening by `angle` on each side out to `length`.
std::vector<Vec3> WedgeMesh(float angleDeg, float w, float h, float length) {
    const float s = std::sin(angleDeg * kDeg2Rad), c = std::cos(angleDeg * kDeg2Rad);
    return {{w, 0, 0},  {w, h, 0},  {s * length + w, 0, c * length},  {s * length + w, h, c * length},
            {-w, 0, 0}, {-w, h, 0}, {-s * length - w, 0, c * length}, {-s * length - w, h, c * length}};
}

class PhysicsWorldTest : public ::testing::Test {
protected:
    TestWorld world;
    PhysicsWorld& physics = world.scene.System<PhysicsWorld>();

    Node* Box(const std::string& name, Vec3 position, const char* layer = "Default", float half = 1) {
        Node* n = world.scene.CreateNode(name);
        n->SetPosition(position);
        n->SetLayer(LayerOf(layer));
        n->AddComponent<PrismCollider>()->SetShape(PrismShape::FromPoints(
            {{-half, -half, -half}, {half, -half, -half}, {half, half, half}, {-half, half, half}}));
        n->AddComponent<Recorder>();
        return n;
    }
    Node* Ball(const std::string& name, Vec3 position, float radius, const char* layer = "Default") {
        Node* n = world.scene.CreateNode(name);
        n->SetPosition(position);
        n->SetLayer(LayerOf(layer));
        n->AddComponent<SphereCollider>()->SetRadius(radius);
        n->AddComponent<Recorder>();
        n->AddComponent<KinematicBody>();
        return n;
    }
    static std::vector<std::string>& Events(Node* n) { return n->GetComponent<Recorder>()->events; }
    // One frame of 1/60 s may hold no physics step; run frames until one has.
    void PhysicsStep() {
        do world.StepFrames(1);
        while (world.loop.LastPhysicsSteps() == 0);
    }
};
}  // namespace

TEST_F(PhysicsWorldTest, TurningWedgeLooksAtEveryCellOncePerTurn) {
    // Two rings of hexagonal cells around the king's cell, 1.0 corner radius, neighbours sqrt(3) apart.
    const float spacing = std::sqrt(3.0f);
    const Vec2 axial[2] = {{spacing, 0}, {spacing * 0.5f, spacing * 0.8660254f}};
    std::vector<Node*> cells;
    for (int q = -2; q <= 2; ++q)
        for (int r = -2; r <= 2; ++r) {
            if (std::abs(q + r) > 2 || (q == 0 && r == 0)) continue;
            const Vec2 p = axial[0] * static_cast<float>(q) + axial[1] * static_cast<float>(r);
            Node* cell = world.scene.CreateNode("Cell" + std::to_string(cells.size()));
            cell->SetLayer(LayerOf("Grid"));
            cell->SetPosition({p.x, 0, p.y});
            cell->AddComponent<PrismCollider>()->SetShape(PrismShape::RegularPolygon(6, 1, 0, 0.5f));
            cell->AddComponent<Recorder>();
            cells.push_back(cell);
        }
    ASSERT_EQ(cells.size(), 18u);
    // A cell on a layer that the cone's layer does not meet, in the cone's path beyond the board.
    Node* enemyCell = world.scene.CreateNode("EnemyCell");
    enemyCell->SetLayer(LayerOf("Enemy"));
    enemyCell->SetPosition({0, 0, -7});
    enemyCell->AddComponent<PrismCollider>()->SetShape(PrismShape::RegularPolygon(6, 1, 0, 0.5f));
    auto* enemyRecorder = enemyCell->AddComponent<Recorder>();

    // The king's spinning part carries the body; the cone collider sits on a child.
    Node* king = world.scene.CreateNode("King");
    king->SetPosition({0, 0.2f, 0});
    king->AddComponent<KinematicBody>();
    auto* spinner = king->AddComponent<Spinner>();
    Node* cone = world.scene.CreateNode("Cone", king);
    cone->SetLayer(LayerOf("PlayerTrigger"));
    cone->AddComponent<PrismCollider>()->SetConvexMesh(WedgeMesh(20, 0.3f, 1, 10));

    physics.Matrix().SetCollision(LayerOf("Grid"), LayerOf("Grid"), false);
    physics.Matrix().SetCollision(LayerOf("Enemy"), LayerOf("PlayerTrigger"), false);

    // Settle one turn, then count over the next; 100 steps of 3.6 degrees are one turn.
    while (spinner->steps < 100) world.StepFrames(1);
    for (Node* cell : cells) Events(cell).clear();
    while (spinner->steps < 200) world.StepFrames(1);
    ASSERT_EQ(spinner->steps, 200);

    for (Node* cell : cells) {
        const Recorder* rec = cell->GetComponent<Recorder>();
        EXPECT_EQ(rec->Count('+'), 1) << cell->Name();
        EXPECT_EQ(rec->Count('-'), 1) << cell->Name();
        EXPECT_TRUE(rec->balanced) << cell->Name();
        for (const std::string& e : rec->events) EXPECT_EQ(e.substr(1), "Cone");
    }
    EXPECT_TRUE(enemyRecorder->events.empty());
    EXPECT_NEAR(Quat::Angle(king->Rotation(), Quat::Identity()), 0, 0.1f);
}

TEST_F(PhysicsWorldTest, MovedSphereEntersAndLeavesAPrismOnce) {
    Node* box = Box("Box", {0, 0, 0});
    Node* ball = Ball("Ball", {-3, 0, 0}, 0.5f);
    auto* body = ball->GetComponent<KinematicBody>();

    std::vector<float> enteredAt, leftAt;
    for (int step = 1; step <= 30; ++step) {
        body->MovePosition({-3 + 0.25f * static_cast<float>(step), 0, 0});
        EXPECT_FLOAT_EQ(ball->Position().x, -3 + 0.25f * static_cast<float>(step - 1))
            << "applied in the step";
        const size_t before = Events(box).size();
        PhysicsStep();
        if (Events(box).size() > before)
            (Events(box).back()[0] == '+' ? enteredAt : leftAt).push_back(ball->Position().x);
    }
    // Touching (at x = -1.5 and 1.5) is not yet overlapping.
    ASSERT_EQ(enteredAt.size(), 1u);
    ASSERT_EQ(leftAt.size(), 1u);
    EXPECT_FLOAT_EQ(enteredAt[0], -1.25f);
    EXPECT_FLOAT_EQ(leftAt[0], 1.5f);
    EXPECT_EQ(Events(box), (std::vector<std::string>{"+Ball", "-Ball"}));
    EXPECT_EQ(Events(ball), (std::vector<std::string>{"+Box", "-Box"}));
}

TEST_F(PhysicsWorldTest, RemovingAColliderEndsItsPairsAtOnce) {
    struct Case {
        const char* name;
        void (*remove)(Scene&, Node* ball);
        void (*restore)(Node* ball);  // null when the ball is gone for good
    };
    const Case cases[] = {
        {"collider disabled", [](Scene&, Node* b) { b->GetComponent<SphereCollider>()->SetEnabled(false); },
         [](Node* b) { b->GetComponent<SphereCollider>()->SetEnabled(true); }},
        {"node deactivated", [](Scene&, Node* b) { b->SetActive(false); },
         [](Node* b) { b->SetActive(true); }},
        {"node destroyed now", [](Scene& s, Node* b) { s.DestroyNow(b); }, nullptr},
    };
    for (const Case& c : cases) {
        Node* box = Box(std::string("Box ") + c.name, {0, 0, 0});
        Node* ball = Ball("Ball", {0.5f, 0, 0}, 0.5f);
        PhysicsStep();
        ASSERT_EQ(Events(box), (std::vector<std::string>{"+Ball"})) << c.name;
        ASSERT_EQ(physics.ContactCount(), 1) << c.name;

        Recorder* ballRecorder = ball->GetComponent<Recorder>();
        ballRecorder->events.clear();
        c.remove(world.scene, ball);
        EXPECT_EQ(Events(box), (std::vector<std::string>{"+Ball", "-Ball"})) << c.name << ": at once";
        EXPECT_EQ(physics.ContactCount(), 0) << c.name;
        PhysicsStep();
        EXPECT_EQ(Events(box).size(), 2u) << c.name << ": nothing more";
        if (c.restore) {
            EXPECT_TRUE(ballRecorder->events.empty()) << c.name << ": the removed side hears nothing";
            c.restore(ball);
            PhysicsStep();
            EXPECT_EQ(Events(box).back(), "+Ball") << c.name << ": back again";
            world.scene.DestroyNow(ball);
        }
        world.scene.DestroyNow(box);
    }
    // Deferred destruction ends the pair when the node goes, at the end of the frame.
    Node* box = Box("Box", {0, 0, 0});
    Node* ball = Ball("Ball", {0.5f, 0, 0}, 0.5f);
    PhysicsStep();
    world.scene.Destroy(ball);
    world.StepFrames(1);
    EXPECT_EQ(Events(box), (std::vector<std::string>{"+Ball", "-Ball"}));
}

TEST_F(PhysicsWorldTest, LayerMatrixDecidesWhichPairsMeet) {
    physics.Matrix().SetCollision(LayerOf("Player"), LayerOf("Enemy"), false);
    Node* box = Box("Box", {0, 0, 0}, "Player");
    Node* enemy = Ball("Enemy", {0.5f, 0, 0}, 0.5f, "Enemy");
    Node* friendly = Ball("Friend", {-0.5f, 0, 0}, 0.5f, "Player");
    PhysicsStep();
    EXPECT_EQ(Events(box), (std::vector<std::string>{"+Friend"}));
    EXPECT_TRUE(Events(enemy).empty());

    // Turning a pair off, or moving a node to a layer that does not meet, ends its overlap.
    physics.Matrix().SetCollision(LayerOf("Player"), LayerOf("Player"), false);
    PhysicsStep();
    EXPECT_EQ(Events(friendly), (std::vector<std::string>{"+Box", "-Box"}));
    physics.Matrix().SetCollision(LayerOf("Player"), LayerOf("Enemy"), true);
    PhysicsStep();
    EXPECT_EQ(Events(enemy), (std::vector<std::string>{"+Box"}));
    enemy->SetLayer(LayerOf("Player"));
    PhysicsStep();
    EXPECT_EQ(Events(enemy), (std::vector<std::string>{"+Box", "-Box"}));
}

TEST_F(PhysicsWorldTest, ListenersMayRemoveCollidersWhileBeingTold) {
    // The box's listener switches off the ball it meets: the box hears the enter and then the
    // leave; the ball, removed before its turn, hears nothing.
    class Switcher : public Component {
    public:
        void OnTriggerEnter(Collider& other) override { other.SetEnabled(false); }
    };
    Node* box = Box("Box", {0, 0, 0});
    box->AddComponent<Switcher>();
    Node* ball = Ball("Ball", {0.5f, 0, 0}, 0.5f);
    Node* other = Ball("Other", {-0.5f, 0, 0}, 0.5f);
    PhysicsStep();
    EXPECT_EQ(Events(box), (std::vector<std::string>{"+Ball", "-Ball", "+Other", "-Other"}));
    EXPECT_TRUE(Events(ball).empty());
    EXPECT_TRUE(Events(other).empty());
    EXPECT_EQ(physics.ContactCount(), 0);

    // A listener that destroys its own node at once: the other side keeps a consistent story.
    class SelfDestroyer : public Component {
    public:
        void OnTriggerEnter(Collider&) override { scene()->DestroyNow(node()); }
    };
    Node* mine = world.scene.CreateNode("Mine");
    mine->SetPosition({10, 0, 0});
    mine->AddComponent<SphereCollider>()->SetRadius(1);
    mine->AddComponent<SelfDestroyer>();
    Node* walker = Ball("Walker", {10.5f, 0, 0}, 0.5f);
    PhysicsStep();
    // The mine registered first, so it was told first and went away before the walker heard.
    EXPECT_TRUE(Events(walker).empty());
    PhysicsStep();
    EXPECT_TRUE(Events(walker).empty());
    EXPECT_EQ(physics.ContactCount(), 0);
}

TEST_F(PhysicsWorldTest, RaycastFindsTheNearestColliderOnTheMask) {
    Box("Near enemy", {5, 0, 0}, "Enemy");
    Box("Cell A", {8, 0, 0}, "Grid");
    Box("Cell B", {12, 0, 0}, "Grid");
    Ball("Unit", {20, 0, 0}, 1, "Player");
    const Ray ray({0, 0, 0}, {1, 0, 0});
    struct Case {
        const char* name;
        LayerMask mask;
        float maxDistance;
        const char* expected;  // null: no hit
        float distance;
    };
    const Case cases[] = {
        {"everything", LayerMask::Everything(), 100, "Near enemy", 4},
        {"grid only", LayerMask::GetMask({"Grid"}), 100, "Cell A", 7},
        {"grid, too short", LayerMask::GetMask({"Grid"}), 6.5f, nullptr, 0},
        {"player", LayerMask::GetMask({"Player"}), 100, "Unit", 19},
        {"empty mask", LayerMask(), 100, nullptr, 0},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool found = physics.Raycast(ray, hit, c.maxDistance, c.mask);
        ASSERT_EQ(found, c.expected != nullptr) << c.name;
        if (!found) continue;
        EXPECT_EQ(hit.collider->node()->Name(), c.expected) << c.name;
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.name;
        EXPECT_NEAR(hit.point.x, c.distance, 1e-4f) << c.name;
    }
    // Queries see where nodes are now, not where the last physics step left them.
    Node* moved = Box("Moved", {50, 0, 0}, "Default");
    PhysicsStep();
    moved->SetPosition({2, 0, 0});
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast(ray, hit));
    EXPECT_EQ(hit.collider->node()->Name(), "Moved");
}

TEST_F(PhysicsWorldTest, KinematicMovesWaitForTheStepAndTheLastOneWins) {
    Node* n = world.scene.CreateNode("Body");
    auto* body = n->AddComponent<KinematicBody>();
    body->MoveRotation(Quat::Euler(0, 10, 0));
    body->MoveRotation(Quat::Euler(0, 30, 0));
    body->MovePosition({1, 2, 3});
    EXPECT_EQ(n->Position(), Vec3::Zero());
    PhysicsStep();
    EXPECT_NEAR(n->Rotation().EulerAngles().y, 30, 1e-3f);
    EXPECT_EQ(n->Position(), (Vec3{1, 2, 3}));

    body->MovePosition({5, 5, 5});
    body->SetPosition({0, 1, 0});  // a placement drops the pending move
    PhysicsStep();
    EXPECT_EQ(n->Position(), (Vec3{0, 1, 0}));
}

TEST_F(PhysicsWorldTest, Rigidbody2DMovesDriftsAndRests) {
    Node* n = world.scene.CreateNode("Card");
    auto* rb = n->AddComponent<Rigidbody2D>();
    rb->velocity = {1, 0};
    rb->angularVelocity = 90;
    PhysicsStep();
    EXPECT_NEAR(rb->position().x, 0.02f, 1e-5f);
    EXPECT_NEAR(rb->rotation(), 1.8f, 1e-3f);

    rb->isKinematic = true;
    rb->MovePosition({3, 4});
    rb->MoveRotation(350);
    EXPECT_NEAR(rb->position().x, 0.02f, 1e-5f);
    PhysicsStep();
    EXPECT_EQ(rb->position(), (Vec2{3, 4}));
    EXPECT_NEAR(rb->rotation(), 350, 1e-3f);
    PhysicsStep();
    EXPECT_EQ(rb->position(), (Vec2{3, 4})) << "a kinematic body ignores its velocity";

    rb->simulated = false;
    rb->MovePosition({7, 7});
    PhysicsStep();
    EXPECT_EQ(rb->position(), (Vec2{3, 4})) << "an unsimulated body stays put";
}
