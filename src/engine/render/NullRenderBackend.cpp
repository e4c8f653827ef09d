/*
 * Records a frame in current_ from BeginFrame to EndFrame, then moves it to last_, which stays
 * readable while the next one is recorded.
 */
#include "engine/render/NullRenderBackend.h"

namespace engine {

void NullRenderBackend::BeginFrame(int width, int height, Color clear) {
    current_ = Frame{};
    current_.width = width;
    current_.height = height;
    current_.clear = clear;
}

void NullRenderBackend::DrawInstanced(const Mesh& mesh, const Material& material, const Texture* texture,
                                      const InstanceData* instances, int count) {
    // Ids, names and instance data are copied, so the record does not depend on the mesh or
    // material living on.
    Draw d{mesh.Id(),
           mesh.name,
           material.Id(),
           material.name,
           material.shader,
           material.blend,
           texture ? texture->Id() : 0,
           std::vector<InstanceData>(instances, instances + count)};
    current_.draws.push_back(std::move(d));
}

void NullRenderBackend::DrawCanvas(const CanvasDrawList& canvas, int, int) {
    for (const auto& c : canvas.Commands()) {
        ++current_.canvasCalls;
        current_.canvasTriangles += static_cast<int>(c.indexCount / 3);
    }
}

void NullRenderBackend::EndFrame() {
    // Numbering starts at 1, so a last frame numbered 0 means none has finished.
    current_.frameNumber = ++frames_;
    last_ = std::move(current_);
    current_ = Frame{};
}

}  // namespace engine
