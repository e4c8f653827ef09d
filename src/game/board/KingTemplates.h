#pragma once
// The king tile templates ("Tiles/KingWarden", ...): a king tile with its authored values from the
// file of the same path, its model, its life bar and the spinning part with the sight cone.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/AssetReader.h"
#include "game/board/KingEffects.h"
#include "game/content/EffectEntry.h"

namespace engine {
class Node;
class Scene;
class TemplateLibrary;
}  // namespace engine

namespace game {

class KingTile;

struct KingTileValues {
    int triggerPointsRequired = 0;
    std::string placeTile;
    std::string triggerTile;
    float maxHealth = 100;
    float baseRotationSpeed = 10;
    float rotationSpeedPrLevel = 0;
    float baseAccelerationSpeed = 1;
    float accelerationSpeedPrlevel = 0;
    float baseTriggerPoints = 1;
    int startingLives = 3;
    std::string kingUnitPrefab;
    std::vector<EffectEntry> kingEffects;

    void Read(engine::AssetReader& r);
};

// Height of the life bar above the king.
inline constexpr float kKingBarHeight = 3.0f;

// A king effect from its content entry; null, with an error naming the entry, for an unknown type
// or settings it refuses.
std::unique_ptr<effect::king::KingEffectBase> CreateKingEffect(const EffectEntry& entry);
// The same, recording the fault in `r` (a reader of the entry) instead of the log.
std::unique_ptr<effect::king::KingEffectBase> CreateKingEffect(const EffectEntry& entry,
                                                               engine::AssetReader& r);
// The king tile under `parent` with the values; effects that cannot be built are left out. The
// figure is that of the king whose card places `tileTemplate`.
KingTile* BuildKingTile(engine::Scene& scene, engine::Node* parent, const KingTileValues& values,
                        std::string_view tileTemplate = {});
// Registers every king tile template the content may name.
void RegisterKingTemplates(engine::TemplateLibrary& library);

}  // namespace game
