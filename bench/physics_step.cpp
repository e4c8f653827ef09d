// One physics step of a full battle board: 19 hex cells, the turning sight cone and a crowd of
// unit detection spheres, with the game's kind of layer matrix.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "engine/physics/KinematicBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PrismCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {
void BoardStep(benchmark::State& state) {
    Scene scene;
    PhysicsWorld& physics = scene.System<PhysicsWorld>();
    const int grid = LayerMask::NameToLayer("Grid"), cone = LayerMask::NameToLayer("Default");
    const int player = LayerMask::NameToLayer("PlayerTrigger"),
              enemy = LayerMask::NameToLayer("EnemyTrigger");
    // Clears every pair first; done after the two calls below, it would wipe them. Only grid
    // against cone and player against enemy remain.
    physics.Matrix().SetAll(false);
    physics.Matrix().SetCollision(grid, cone, true);
    physics.Matrix().SetCollision(player, enemy, true);

    const float spacing = std::sqrt(3.0f);
    // Axial hex coordinates: of the 25 pairs, the 6 with |q + r| above 2 are skipped, leaving 19
    // cells. Neighbours sit sqrt(3) apart: q = 1, r = 0 lies at x = 1.73, and q = 0, r = 1 at
    // (0.87, 1.5).
    for (int q = -2; q <= 2; ++q)
        for (int r = -2; r <= 2; ++r) {
            if (std::abs(q + r) > 2) continue;
            Node* cell = scene.CreateNode("Cell");
            cell->SetLayer(grid);
            cell->SetPosition({spacing * (static_cast<float>(q) + 0.5f * static_cast<float>(r)), 0,
                               spacing * 0.8660254f * static_cast<float>(r)});
            cell->AddComponent<PrismCollider>()->SetShape(PrismShape::RegularPolygon(6, 1, 0, 0.5f));
        }
    Node* king = scene.CreateNode("King");
    auto* body = king->AddComponent<KinematicBody>();
    // The cone opens 25 degrees to each side and is 10 long. It is 0.6 wide at the king and about
    // 9 wide at the far edge, 4.53 to each side at z = 9.06.
    const float s = std::sin(25 * kDeg2Rad), c = std::cos(25 * kDeg2Rad), L = 10, w = 0.3f;
    king->AddComponent<PrismCollider>()->SetConvexMesh({{w, 0, 0},
                                                        {w, 1, 0},
                                                        {s * L + w, 0, c * L},
                                                        {s * L + w, 1, c * L},
                                                        {-w, 0, 0},
                                                        {-w, 1, 0},
                                                        {-s * L - w, 0, c * L},
                                                        {-s * L - w, 1, c * L}});
    const int units = static_cast<int>(state.range(0));
    for (int i = 0; i < units; ++i) {
        Node* unit = scene.CreateNode("Unit" + std::to_string(i));
        unit->SetLayer(i % 2 ? player : enemy);
        // Units stand on a ring of radius 6, 0.7 radians apart, so a turn takes about 9 units and
        // later ones crowd onto earlier ones. Units 0 and 9 end up 0.1 apart on opposite sides,
        // well within their radii of 1.5, so they touch.
        const float a = static_cast<float>(i) * 0.7f;
        unit->SetPosition({6 * std::sin(a), 3.22f, 6 * std::cos(a)});
        unit->AddComponent<SphereCollider>()->SetRadius(1.5f);
    }

    float yaw = 0;
    for (auto _ : state) {
        yaw += 0.2f;
        // The rotation is set before the step that uses it. Turning every iteration keeps changing
        // which cells the cone overlaps, so the world measured is never at rest.
        body->MoveRotation(Quat::Euler(0, yaw, 0));
        physics.Step(0.02f);
    }
    benchmark::DoNotOptimize(physics.ContactCount());
}
}  // namespace

// With 0 units only the cells and the cone are left, a baseline for the cost the crowd adds.
BENCHMARK(BoardStep)->Arg(0)->Arg(40)->Arg(100);
