#pragma once
// What a unit's renderer holds until the engine draws meshes: a mesh name, a material shared by
// every unit of a tile, and the renderer's own property block, which overrides the shared material
// for that unit only (the attack poses and hit flashes of one unit). The renderer reads the
// pose weights "_Clip1Weight" ... "_Clip5Weight", "_FlashAmount" and "_Color" from here.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace game {

// Numeric ids of shader property names; the same name always answers the same id.
int ShaderPropertyId(std::string_view name);

// Named float and colour values, as a material or a per-renderer property block holds them.
class MaterialPropertyBlock {
public:
    void SetFloat(int id, float value);
    // 0 when unset.
    float GetFloat(int id) const;
    bool HasFloat(int id) const;
    void SetColor(int id, engine::Color color);
    // White when unset.
    engine::Color GetColor(int id) const;
    bool HasColor(int id) const;
    void Clear();
    bool IsEmpty() const { return floats_.empty() && colors_.empty(); }

private:
    std::vector<std::pair<int, float>> floats_;
    std::vector<std::pair<int, engine::Color>> colors_;
};

struct UnitMaterial {
    std::string name;
    std::string mainTex;  // "_MainTex"
    MaterialPropertyBlock properties;

    // A fresh copy under a new name.
    static std::shared_ptr<UnitMaterial> Copy(const UnitMaterial& source, std::string name);
};

class UnitRenderer : public engine::Component {
public:
    std::string mesh;
    std::shared_ptr<UnitMaterial> sharedMaterial;

    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
    void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
    const MaterialPropertyBlock& PropertyBlock() const { return block_; }

    // What the unit shows for a float property: its block's value, else the shared material's.
    float ShownFloat(int id) const;

private:
    MaterialPropertyBlock block_;
};

}  // namespace game
