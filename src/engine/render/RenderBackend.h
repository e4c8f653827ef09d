#pragma once
// What every render backend does. The engine's RenderSystem walks the scene and hands the backend
// ready batches: one call per mesh and material with the per-instance values packed, then the 2D
// canvas. The GL backend (desktop, web) draws them; the null backend (headless, tests) records
// them. A backend never looks at the scene.
#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/render/CanvasDrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine {

// Per-instance values of one draw; 24 floats, laid out as the shaders' instance attributes.
struct InstanceData {
    float row0[4], row1[4], row2[4];  // the affine world matrix, by rows
    float color[4];                   // the shader's colour property ("_Color", "_ColorFlash")
    float clips[4];                   // "_Clip1Weight".."_Clip4Weight"; a sprite's uv rectangle
    float params[4];                  // "_FlashAmount", "_Fade", "_Clip5Weight", unused
};

struct ViewState {
    Mat4 viewProjection;
    Vec3 lightDirection;  // towards the light, normalised
    float ambient = 0.55f;
    float diffuse = 0.55f;
    float time = 0;  // real seconds, for gently moving surfaces
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual const char* Name() const = 0;

    // Starts a frame of width x height pixels, cleared to the colour.
    virtual void BeginFrame(int width, int height, Color clear) = 0;
    virtual void SetView(const ViewState& view) = 0;
    // One draw call of `count` instances. `texture` (when set) replaces the material's "_MainTex".
    virtual void DrawInstanced(const Mesh& mesh, const Material& material, const Texture* texture,
                               const InstanceData* instances, int count) = 0;
    // The 2D layer in screen pixels; one draw call per command.
    virtual void DrawCanvas(const CanvasDrawList& canvas, int width, int height) = 0;
    virtual void EndFrame() = 0;
    // The finished frame into `out` (resized to the frame), rows bottom to top. False when the
    // backend has no pixels.
    virtual bool ReadPixels(Texture& out) {
        (void)out;
        return false;
    }
    // Draws into a picture of width x height, cleared transparent, instead of the frame's target
    // until EndPicture, which puts its pixels into `out` (rows bottom to top) and gives the target
    // back. False when the backend makes no pictures (the null backend: headless runs need none).
    virtual bool BeginPicture(int width, int height) {
        (void)width, (void)height;
        return false;
    }
    // Later draws of the picture land in this rectangle of it only (pixels from the bottom left).
    virtual void SetPictureArea(int x, int y, int width, int height) {
        (void)x, (void)y, (void)width, (void)height;
    }
    virtual bool EndPicture(Texture& out) {
        (void)out;
        return false;
    }
};

}  // namespace engine
