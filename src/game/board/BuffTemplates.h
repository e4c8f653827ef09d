#pragma once
// The buff tile templates ("Tiles/Farm", "Tiles/Blacksmith", ...): a buff tile with its authored
// values from the file of the same path, a building model per level and its trigger bar.
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/resources/AssetReader.h"
#include "game/board/TileTiers.h"
#include "game/content/CardId.h"
#include "game/content/CardTypes.h"
#include "game/content/EffectEntry.h"

namespace engine {
class Node;
class Scene;
class TemplateLibrary;
}  // namespace engine

namespace game {

class BuffTile;

struct BuffTileValues {
    // One level's building: a hexagonal hall of this height and colour under a pointed roof.
    using Tier = TileTier;

    int triggerPointsRequired = 1;
    std::string placeTile;
    std::string triggerTile;
    std::vector<CardId> affectsTiles;
    std::vector<TileType> affectsTileTypes;
    std::vector<Tier> upgradeTiers;
    std::vector<EffectEntry> buffEffects;

    void Read(engine::AssetReader& r);
};

// Height of the trigger bar above the tile.
inline constexpr float kBuffTileBarHeight = 1.6f;

// The buff tile under `parent` named `name`, with the values; effects that cannot be built are left
// out.
BuffTile* BuildBuffTile(engine::Scene& scene, engine::Node* parent, const std::string& name,
                        const BuffTileValues& values);
// Registers every buff tile template the content may name, and installs what the buff and spell
// families give the damage rules (the crits of attack tiles) and the spell effect classes: a
// battle with buff tiles needs both.
void RegisterBuffTemplates(engine::TemplateLibrary& library);
// What the buff and spell families give the rest of the battle: the crits of attack tiles and
// the crits and blood-lust stacks of unit blows (from the tile's spells and the buff tiles around
// it), and the unit tile link through which buffs and spells reach unit tiles.
void InstallEffectSources();

}  // namespace game
