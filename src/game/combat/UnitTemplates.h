#pragma once
// The templates of the unit tiles ("Tiles/Peasants", ...) and their units ("Units/Peasant", ...),
// built from the authored values of the file of the same path.
#include <span>
#include <string>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/resources/AssetReader.h"
#include "game/combat/BlendshapeAnimation.h"
#include "game/combat/UnitData.h"
#include "game/content/EffectEntry.h"

namespace engine {
class TemplateLibrary;
}

namespace game {

std::span<const engine::EnumName<BlendshapeAnimation::AnimationStyle>> EnumNames(
    BlendshapeAnimation::AnimationStyle);

// A curve as content writes it (see AnimationCurve::FromJson).
struct CurveValue {
    engine::AnimationCurve curve;
    void Read(engine::AssetReader& r);
};

struct UnitTileValues {
    int triggerPointsRequired = 1;
    std::string placeTile;
    std::string triggerTile;
    std::vector<std::string> deathSounds;
    UnitData unitData;
    std::vector<EffectEntry> unitEffects;
    BlendshapeAnimation::AnimationStyle animationStyle = BlendshapeAnimation::AnimationStyle::Peasant;
    CurveValue attackAnim{engine::AnimationCurve::Linear(0, 0, 1, 1)};
    CurveValue attackAnimPeasant{engine::AnimationCurve::Linear(0, 0, 1, 1)};
    CurveValue walkAnim{engine::AnimationCurve::Linear(0, 0, 1, 1)};
    // The levels that show their own models; a tile levelled beyond keeps the last look.
    int modelTiers = 6;
    bool deathEffect = true;

    void Read(engine::AssetReader& r);
};

struct UnitValues {
    float moveSpeed = 3;
    float targetableSize = 0.2f;
    float attackRange = 3;
    std::string attackSFX;
    std::string projectile;  // a projectile template; none for melee units

    void Read(engine::AssetReader& r);
};

// Height of the trigger bar above the tile's camp.
inline constexpr float kUnitTileBarHeight = 1.3f;

// The unit tile templates and the unit templates their values name.
void RegisterUnitTemplates(engine::TemplateLibrary& library);

}  // namespace game
