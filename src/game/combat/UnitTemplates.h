#pragma once
// The templates of the unit tiles ("Tiles/Peasants", ...) and their units ("Units/Peasant", ...),
// built from the authored values of the file of the same path.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/resources/AssetReader.h"
#include "game/combat/BlendshapeAnimation.h"
#include "game/combat/UnitData.h"
#include "game/content/EffectSpec.h"

namespace engine {
class Material;
class Mesh;
class TemplateLibrary;
class Texture;
}  // namespace engine

namespace game {

std::span<const engine::EnumName<BlendshapeAnimation::AnimationStyle>> EnumNames(
    BlendshapeAnimation::AnimationStyle);

// A curve as content writes it (see AnimationCurve::FromJson).
struct CurveValue {
    engine::AnimationCurve curve;
    void Read(engine::AssetReader& r);
};

struct UnitTileValues {
    // One unit model per tile level: its mesh and the name of its material.
    struct TierModel {
        std::string mesh;
        std::string material;
        void Read(engine::AssetReader& r);
    };

    int triggerPointsRequired = 1;
    std::string placeTile;
    std::string triggerTile;
    std::vector<std::string> deathSounds;
    UnitData unitData;
    std::vector<EffectSpec> unitEffects;
    BlendshapeAnimation::AnimationStyle animationStyle = BlendshapeAnimation::AnimationStyle::Peasant;
    CurveValue attackAnim{engine::AnimationCurve::Linear(0, 0, 1, 1)};
    CurveValue attackAnimPeasant{engine::AnimationCurve::Linear(0, 0, 1, 1)};
    CurveValue walkAnim{engine::AnimationCurve::Linear(0, 0, 1, 1)};
    std::vector<TierModel> tierModels;
    std::string tileModel;                    // the tile model's mesh
    std::vector<std::string> tileModelTiers;  // its meshes by level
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

// The art the unit content names: meshes, materials and textures by name, one shared object per
// name, so that every unit of a card draws with the same mesh and material. They start empty (a
// Unit-shader material, a mesh without vertices) until the model builder fills them in.
class UnitArt {
public:
    static const std::shared_ptr<engine::Mesh>& Mesh(std::string_view name);
    static const std::shared_ptr<engine::Material>& Material(std::string_view name);
    static const std::shared_ptr<engine::Texture>& Texture(std::string_view name);
};

// The unit tile templates and the unit templates their values name.
void RegisterUnitTemplates(engine::TemplateLibrary& library);

}  // namespace game
