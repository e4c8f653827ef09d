/*
 * Lists the component by bare pointer in the scene's RenderWorld while enabled, so OnDisable must
 * undo OnEnable.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/RenderWorld.h"
#include "engine/scene/Scene.h"

namespace engine {

void SpriteRenderer::OnEnable() {
    scene()->System<RenderWorld>().sprites.Add(this);
}
void SpriteRenderer::OnDisable() {
    scene()->System<RenderWorld>().sprites.Remove(this);
}

}  // namespace engine
