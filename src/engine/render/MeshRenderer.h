#pragma once
// Draws a mesh on its node with one or more materials: the first is the surface, later ones are
// overlay passes over the same mesh (a flash adds one and removes it when done). The property
// block overrides material values for this renderer alone; renderers that share mesh and
// material are drawn together in one instanced call.
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/MaterialProperties.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

class MeshRenderer : public Component {
public:
    std::shared_ptr<Mesh> mesh;
    std::vector<std::shared_ptr<Material>> sharedMaterials;

    const std::shared_ptr<Material>& sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own copy of its first material, made on first use (it then no longer
    // batches with the renderers that shared the original).
    Material* material();

    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
    // An empty block clears the overrides.
    void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
    const MaterialPropertyBlock& PropertyBlock() const { return block_; }
    MaterialPropertyBlock& PropertyBlock() { return block_; }
    bool HasPropertyBlock() const { return !block_.IsEmpty(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    MaterialPropertyBlock block_;
    bool ownsMaterial_ = false;
};

}  // namespace engine
