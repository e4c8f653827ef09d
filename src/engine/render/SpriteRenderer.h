#pragma once
// A textured quad on its node: in the node's local x-y plane, facing -z (as a camera looking
// along +z sees it), or turned to face the camera when billboard is set. Sprites with the same
// material and texture are drawn in one instanced call.
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/MaterialProperties.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"

namespace engine {

class SpriteRenderer : public Component {
public:
    Sprite sprite;
    Color color = Color::White();
    // World units at scale 1.
    Vec2 size{1, 1};
    bool billboard = false;
    // Sprite shader; none uses the renderer's default sprite material.
    std::shared_ptr<Material> material;
    // Later orders draw over earlier ones among transparent things of the same queue.
    int sortingOrder = 0;

    MaterialPropertyBlock& PropertyBlock() { return block_; }
    const MaterialPropertyBlock& PropertyBlock() const { return block_; }
    void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }

    void OnEnable() override;
    void OnDisable() override;

private:
    MaterialPropertyBlock block_;
};

}  // namespace engine
