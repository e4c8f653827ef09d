#pragma once
// The attack tile templates ("Tiles/Watchtower", "Tiles/Catapult"): an attack tile with its
// authored values from the file of the same path, a tower model per level, its trigger bar and
// its detection volume.
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/resources/AssetReader.h"
#include "game/board/TileTiers.h"
#include "game/content/EffectEntry.h"

namespace engine {
class Node;
class Scene;
class TemplateLibrary;
}  // namespace engine

namespace game {

class AttackTile;

struct AttackTileValues {
    // One level's tower: a hexagonal shaft of this height and colour under a pointed roof.
    using Tier = TileTier;

    int triggerPointsRequired = 1;
    std::string placeTile;
    std::string triggerTile;
    std::string projectile;
    float attackRange = 0;
    float health = 100;
    std::vector<Tier> upgradeTiers;
    std::vector<EffectEntry> attackEffects;

    void Read(engine::AssetReader& r);
};

// Height of the trigger bar above the tile.
inline constexpr float kAttackTileBarHeight = 2.0f;

// The attack tile under `parent` named `name`, with the values; effects that cannot be built are
// left out.
AttackTile* BuildAttackTile(engine::Scene& scene, engine::Node* parent, const std::string& name,
                            const AttackTileValues& values);
// Registers every attack tile template the content may name.
void RegisterAttackTemplates(engine::TemplateLibrary& library);

}  // namespace game
