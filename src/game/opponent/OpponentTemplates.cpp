/*
 * Builds the opponent's two templates, the boat and its manager, from authored values.
 * Registration ties each name to a values type and a build function; instantiating by that name,
 * as the manager does for its boats, then yields the finished root node. The builders set up
 * structure and tuning, while cards, king and waves come later through the Load methods.
 */
#include "game/opponent/OpponentTemplates.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/physics/KinematicBody.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TemplateLibrary.h"
#include "game/models/ModelLibrary.h"
#include "game/opponent/EnemyBoat.h"
#include "game/opponent/EnemyManager.h"
#include "game/content/ContentRanges.h"

namespace game {

void BoatValues::Read(engine::AssetReader& r) {
    r.Optional("moveSpeed", moveSpeed);
    r.Optional("circleDistance", circleDistance, kDistance);
    r.Optional("boatSize", boatSize);
    r.Optional("boatCenter", boatCenter);
    r.Optional("bigBoatSize", bigBoatSize);
    r.Optional("bigBoatCenter", bigBoatCenter);
    // The speed is first read without a range so that zero or less gets its own message. The
    // second read applies the range, and is skipped once anything has failed.
    if (moveSpeed <= 0) r.Fail("moveSpeed", "must be above 0");
    if (r.Ok()) r.Optional("moveSpeed", moveSpeed, kSpeed);
}

// EnemyBoat sits on the root node because SpawnBoat looks for it on the node it gets back. Its
// manager is left unset here: SpawnBoat assigns it just before loading the cards.
EnemyBoat* BuildBoat(engine::Scene& scene, engine::Node* parent, const BoatValues& values) {
    engine::Scene::BuildScope build(scene);
    engine::Node* root = scene.CreateNode(kBoatTemplate, parent);
    auto* boat = root->AddComponent<EnemyBoat>();
    boat->rb = root->AddComponent<engine::KinematicBody>();
    boat->moveSpeed = values.moveSpeed;
    boat->circleDistance = values.circleDistance;
    boat->boatSize = values.boatSize;
    boat->boatCenter = values.boatCenter;
    boat->bigBoatSize = values.bigBoatSize;
    boat->bigBoatCenter = values.bigBoatCenter;
    boat->boatObj = scene.CreateNode("Hull", root);
    boat->boatObjLarge = scene.CreateNode("HullLarge", root);
    // Each hull's deck at the height its units stand on.
    models::ModelLibrary& models = models::ModelLibrary::Instance();
    const std::pair<engine::Node*, bool> hulls[] = {{boat->boatObj.Get(), false},
                                                    {boat->boatObjLarge.Get(), true}};
    for (const auto& [hull, large] : hulls) {
        const engine::Vec3 centre = large ? values.bigBoatCenter : values.boatCenter;
        // Lowers the hull by its deck height so that the deck ends up at centre.y: with a centre
        // at 1.0 and a deck 0.4 above the model's origin, the hull sits at 0.6.
        hull->SetLocalPosition({0, centre.y - models::BoatDeckHeight(large), 0});
        models.AttachStatic(*hull, models.Boat(models::Side::Opponent, large));
    }
    return boat;
}

// The manager comes out without a king, cells or a wave, so LoadKing and Load must still be called
// on it, in that order.
EnemyManager* BuildEnemyManager(engine::Scene& scene, engine::Node* parent,
                                const EnemyManagerValues& values) {
    engine::Scene::BuildScope build(scene);
    engine::Node* root = scene.CreateNode(kEnemyManagerTemplate, parent);
    auto* manager = root->AddComponent<EnemyManager>();
    manager->ApplyValues(values);
    return manager;
}

// Has to run before the first wave launches, since SpawnBoat finds the boat by template name and
// logs an error if it gets none.
void RegisterOpponentTemplates(engine::TemplateLibrary& library) {
    library.RegisterWithValues<BoatValues>(
        kBoatTemplate, kBoatTemplate, "Could not load the boat values \"Boat\"",
        [](engine::Scene& scene, engine::Node* parent, const BoatValues& values) {
            return BuildBoat(scene, parent, values)->node();
        });
    library.RegisterWithValues<EnemyManagerValues>(
        kEnemyManagerTemplate, kEnemyManagerTemplate, "Could not load the enemy manager values \"EnemyManager\"",
        [](engine::Scene& scene, engine::Node* parent, const EnemyManagerValues& values) {
            return BuildEnemyManager(scene, parent, values)->node();
        });
}

}  // namespace game
