#pragma once
// The headless backend: draws nothing and remembers what the last frame would have drawn, so
// tests can check batching, instance values and the canvas without a GPU.
#include <string>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

class NullRenderBackend : public RenderBackend {
public:
    struct Draw {
        uint64_t meshId;
        std::string meshName;
        uint64_t materialId;
        std::string materialName;
        ShaderKind shader;
        BlendMode blend;
        uint64_t textureId;  // 0: none
        std::vector<InstanceData> instances;
    };
    struct Frame {
        int width = 0, height = 0;
        Color clear;
        ViewState view;
        std::vector<Draw> draws;
        int canvasCalls = 0;
        int canvasTriangles = 0;
        int frameNumber = 0;
    };

    const char* Name() const override { return "null"; }
    void BeginFrame(int width, int height, Color clear) override;
    void SetView(const ViewState& view) override { current_.view = view; }
    void DrawInstanced(const Mesh& mesh, const Material& material, const Texture* texture,
                       const InstanceData* instances, int count) override;
    void DrawCanvas(const CanvasDrawList& canvas, int width, int height) override;
    void EndFrame() override;

    // The last finished frame.
    const Frame& LastFrame() const { return last_; }
    int FramesDrawn() const { return frames_; }

private:
    Frame current_;
    Frame last_;
    int frames_ = 0;
};

}  // namespace engine
