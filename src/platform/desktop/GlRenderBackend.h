#pragma once
// The OpenGL ES 3.0 backend (also what WebGL2 runs): compiles the engine's GLSL ES 3.00 shaders,
// uploads meshes and textures on first use and after each change, draws every batch with one
// instanced call, and the 2D canvas with one call per command. Needs a current GL context.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace platform {

class GlRenderBackend : public engine::RenderBackend {
public:
    GlRenderBackend();
    ~GlRenderBackend() override;
    GlRenderBackend(const GlRenderBackend&) = delete;
    GlRenderBackend& operator=(const GlRenderBackend&) = delete;

    // Compiles the shaders; false (with a logged reason) when the context cannot run them.
    bool Init();
    // Draws into an offscreen framebuffer of this size instead of the window (screenshots,
    // benchmarks, tests); 0 x 0 goes back to the window.
    bool UseOffscreenTarget(int width, int height);

    const char* Name() const override { return "gles3"; }
    void BeginFrame(int width, int height, engine::Color clear) override;
    void SetView(const engine::ViewState& view) override {
        view_ = view;
        ++viewVersion_;
    }
    void DrawInstanced(const engine::Mesh& mesh, const engine::Material& material,
                       const engine::Texture* texture, const engine::InstanceData* instances,
                       int count) override;
    void DrawCanvas(const engine::CanvasDrawList& canvas, int width, int height) override;
    void EndFrame() override;
    bool ReadPixels(engine::Texture& out) override;
    bool BeginPicture(int width, int height) override;
    void SetPictureArea(int x, int y, int width, int height) override;
    bool EndPicture(engine::Texture& out) override;

    // Waits until the GPU (or the software rasteriser) has finished the frame.
    void Finish();

private:
    struct Program {
        unsigned id = 0;
        int viewProjection = -1, lightDirection = -1, ambient = -1, diffuse = -1, mainTex = -1,
            flashColor = -1, screenSize = -1;
        // What its uniforms hold: the driver redoes its per-draw state for every uniform set,
        // however alike the value.
        uint64_t viewVersion = 0;
        engine::Color flash{-1, -1, -1, -1};
    };
    struct GpuMesh {
        unsigned vao = 0, vertexBuffer = 0, poseBuffer = 0, indexBuffer = 0;
        uint64_t version = 0;
        int indexCount = 0;
        int64_t lastUsed = 0;
    };
    struct GpuTexture {
        unsigned id = 0;
        uint64_t version = 0;
        int64_t lastUsed = 0;
    };

    bool Compile(Program& p, const std::string& vertex, const std::string& fragment, const char* name);
    // The mesh's buffers; `flat` ones share corners between faces (Mesh::FlatShadedIndices), for
    // the shaders whose colours are flat: fewer vertices to shade, the same picture.
    GpuMesh& Upload(const engine::Mesh& mesh, bool flat);
    unsigned Bind(const engine::Texture* texture);
    void ApplyState(const engine::Material& m);
    void Use(const Program& p);
    void Evict();

    struct CanvasBuffers {
        unsigned vao = 0, vertices = 0, indices = 0;
    };
    // A fresh buffer for every draw of a frame: refilling a buffer that an unfinished draw still
    // reads makes a software rasteriser finish everything queued first.
    unsigned NextInstanceBuffer();
    const CanvasBuffers& NextCanvasBuffers();

    Program programs_[engine::kShaderKindCount];
    Program canvas_;
    std::vector<unsigned> instanceBuffers_;
    size_t usedInstanceBuffers_ = 0;
    std::vector<CanvasBuffers> canvasBuffers_;
    size_t usedCanvasBuffers_ = 0;
    unsigned framebuffer_ = 0, colorBuffer_ = 0, depthBuffer_ = 0;
    // The picture target, kept for the next picture of the same size.
    unsigned pictureBuffer_ = 0, pictureColor_ = 0, pictureDepth_ = 0;
    int pictureWidth_ = 0, pictureHeight_ = 0;
    int targetWidth_ = 0, targetHeight_ = 0;
    int frameWidth_ = 0, frameHeight_ = 0;
    engine::ViewState view_;
    uint64_t viewVersion_ = 0;
    unsigned currentProgram_ = 0;
    std::unordered_map<uint64_t, GpuMesh> meshes_;
    std::unordered_map<uint64_t, GpuTexture> textures_;
    int64_t frame_ = 0;
    int64_t unflushedTriangles_ = 0;  // queued since the frame began or the last flush
    bool ready_ = false;
};

}  // namespace platform
