#pragma once
// Draws a scene through a backend at the frame's render step: the main camera's view of every
// registered mesh renderer, sprite and particle emitter, batched by mesh and material into
// instanced calls (opaque near to far, then transparent far to near), then the world bars and the
// 2D canvas. Without a backend it draws nothing and costs nothing, which is how headless runs go.
//
//   auto& rs = scene.System<engine::RenderSystem>();
//   rs.SetBackend(&backend);          // the platform's GL backend, or a NullRenderBackend
//   rs.onCanvas.Add([](engine::CanvasDrawList& c) { ... });   // the UI draws here each frame
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/CanvasDrawList.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Scene;
class Camera;
class MaterialProperties;

// The per-instance values of one renderer: its world matrix and what its material (overridden
// by the block, when there is one) gives the shader.
InstanceData PackInstance(const Mat4& world, const Material& material,
                          const MaterialProperties* block = nullptr);

struct RenderStats {
    int drawCalls = 0;  // 3D calls plus canvas calls
    int meshCalls = 0;
    int canvasCalls = 0;
    int instances = 0;
    int triangles = 0;
};

class RenderSystem {
public:
    explicit RenderSystem(Scene& scene);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    void SetBackend(RenderBackend* backend) { backend_ = backend; }
    RenderBackend* Backend() const { return backend_; }

    // Raised first in every render, with or without a backend, after all of the frame's other
    // work: what must follow the camera as it now stands (texts over world points) places itself.
    Event<> beforeDraw;
    // Raised while a frame is drawn, after the world bars, for the 2D layer on top.
    Event<CanvasDrawList&> onCanvas;
    // Immediate 2D drawing for this frame, drawn after onCanvas; cleared after each frame.
    CanvasDrawList& Canvas() { return canvas_; }

    // Draws one frame now (the frame loop's render step calls it).
    void Render();
    const RenderStats& LastStats() const { return stats_; }

    // Towards the sun that lights every scene (and every picture) the same way.
    static Vec3 LightDirection();

    // Built-in resources the renderer draws sprites and particles with.
    static const std::shared_ptr<Mesh>& QuadMesh();
    static const std::shared_ptr<Material>& DefaultSpriteMaterial();
    static const std::shared_ptr<Material>& DefaultParticleMaterial();
    static const std::shared_ptr<Texture>& SoftDotTexture();

private:
    struct Batch {
        const Mesh* mesh;
        const Material* material;
        const Texture* texture;
        int sortingOrder;
        double depthSum;
        std::vector<InstanceData> instances;
    };
    struct Key {
        const void* mesh;
        const void* material;
        const void* texture;
        int order;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };

    Batch& BatchFor(const Mesh* mesh, const Material* material, const Texture* texture, int order);
    void Gather(const Camera& camera);
    void DrawBars(const Camera& camera);

    Scene& scene_;
    RenderBackend* backend_ = nullptr;
    int hookId_ = 0;
    CanvasDrawList bars_;
    CanvasDrawList canvas_;
    RenderStats stats_;
    std::vector<Batch> batches_;
    size_t usedBatches_ = 0;
    std::unordered_map<Key, size_t, KeyHash> index_;
    std::vector<size_t> order_;
};

}  // namespace engine
