/*
 * Registers the renderer with its scene's RenderWorld while it is enabled, and manages its first
 * material, which stays shared until material() makes a private copy.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/RenderWorld.h"
#include "engine/scene/Scene.h"

namespace engine {

const std::shared_ptr<Material>& MeshRenderer::sharedMaterial() const {
    // The result is a reference, so the empty case needs a null pointer that outlives the call.
    static const std::shared_ptr<Material> none;
    return sharedMaterials.empty() ? none : sharedMaterials.front();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    if (sharedMaterials.empty())
        sharedMaterials.push_back(std::move(m));
    else
        sharedMaterials.front() = std::move(m);
    // Others may hold the new material too; with the flag cleared, the next material() copies it
    // first.
    ownsMaterial_ = false;
}

Material* MeshRenderer::material() {
    if (sharedMaterials.empty() || !sharedMaterials.front()) return nullptr;
    if (!ownsMaterial_) {
        sharedMaterials.front() = std::make_shared<Material>(*sharedMaterials.front());
        ownsMaterial_ = true;
    }
    return sharedMaterials.front().get();
}

void MeshRenderer::OnEnable() {
    scene()->System<RenderWorld>().meshes.Add(this);
}
void MeshRenderer::OnDisable() {
    scene()->System<RenderWorld>().meshes.Remove(this);
}

}  // namespace engine
