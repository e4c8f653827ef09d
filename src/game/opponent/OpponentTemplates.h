#pragma once
// The opponent's templates: "EnemyManager" (the manager with its values from "EnemyManager.json")
// and "Boat" (a boat with its two hulls, values from "Boat.json").
#include "engine/math/Vec.h"
#include "engine/resources/AssetReader.h"

namespace engine {
class Node;
class Scene;
class TemplateLibrary;
}  // namespace engine

namespace game {

class EnemyBoat;
class EnemyManager;
struct EnemyManagerValues;

inline constexpr const char* kEnemyManagerTemplate = "EnemyManager";
inline constexpr const char* kBoatTemplate = "Boat";

struct BoatValues {
    float moveSpeed = 5;
    float circleDistance = 8.5f;
    engine::Vec2 boatSize{2, 2};
    engine::Vec3 boatCenter;
    engine::Vec2 bigBoatSize{2, 2};
    engine::Vec3 bigBoatCenter;

    void Read(engine::AssetReader& r);
};

void RegisterOpponentTemplates(engine::TemplateLibrary& library);
EnemyBoat* BuildBoat(engine::Scene& scene, engine::Node* parent, const BoatValues& values);
EnemyManager* BuildEnemyManager(engine::Scene& scene, engine::Node* parent, const EnemyManagerValues& values);

}  // namespace game
