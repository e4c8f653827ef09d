/*
 * Keeps a bar on its scene's RenderWorld list from OnEnable until OnDisable, and nothing more.
 */
#include "engine/render/BarRenderer.h"

#include "engine/render/RenderWorld.h"
#include "engine/scene/Scene.h"

namespace engine {

void BarRenderer::OnEnable() {
    scene()->System<RenderWorld>().bars.Add(this);
}
void BarRenderer::OnDisable() {
    scene()->System<RenderWorld>().bars.Remove(this);
}

}  // namespace engine
