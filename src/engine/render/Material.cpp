/*
 * Builds materials whose defaults follow from the shader kind, and numbers them from one shared
 * counter. The kind picks the blend mode; the blend mode then decides whether depth is written
 * and, unless a queue was set by hand, the draw queue. Copies take over the settings but not the
 * id.
 */
#include "engine/render/Material.h"

#include <atomic>

namespace engine {
namespace {

std::atomic<uint64_t> nextMaterialId{1};

BlendMode DefaultBlend(ShaderKind shader) {
    switch (shader) {
        case ShaderKind::Sprite:
        case ShaderKind::Particle:
        case ShaderKind::FlashAlpha:
            return BlendMode::Alpha;
        case ShaderKind::FlashAdditive:
            return BlendMode::Additive;
        default:
            return BlendMode::Opaque;
    }
}

}  // namespace

const char* ShaderKindName(ShaderKind kind) {
    switch (kind) {
        case ShaderKind::Lit:
            return "Lit";
        case ShaderKind::Unit:
            return "Unit";
        case ShaderKind::Unlit:
            return "Unlit";
        case ShaderKind::Sprite:
            return "Sprite";
        case ShaderKind::Particle:
            return "Particle";
        case ShaderKind::FlashAdditive:
            return "FlashAdditive";
        case ShaderKind::FlashAlpha:
            return "FlashAlpha";
    }
    return "?";
}

// Members initialise in the order the class declares them, so blend must stay declared before
// depthWrite, which reads it. Sprite gives Alpha and no depth writes; Lit gives Opaque with them.
Material::Material(ShaderKind shader_, std::string name_)
    : shader(shader_),
      blend(DefaultBlend(shader_)),
      depthWrite(blend == BlendMode::Opaque),
      name(std::move(name_)),
      id_(nextMaterialId++) {}

// The fields are listed by hand here and in the assignment, so a new one must be added to both.
Material::Material(const Material& other)
    : shader(other.shader),
      blend(other.blend),
      depthWrite(other.depthWrite),
      depthTest(other.depthTest),
      cullBack(other.cullBack),
      renderQueue(other.renderQueue),
      name(other.name),
      properties(other.properties),
      id_(nextMaterialId++) {}

Material& Material::operator=(const Material& other) {
    if (this == &other) return *this;
    shader = other.shader;
    blend = other.blend;
    depthWrite = other.depthWrite;
    depthTest = other.depthTest;
    cullBack = other.cullBack;
    renderQueue = other.renderQueue;
    name = other.name;
    properties = other.properties;
    return *this;  // keeps its own id: it is still this material
}

int Material::RenderQueue() const {
    // Any negative value means unset. The blend mode is read on each call, so changing it later
    // moves the material between 2000 and 3000, while depthWrite stays as it was.
    if (renderQueue >= 0) return renderQueue;
    return blend == BlendMode::Opaque ? kOpaqueQueue : kTransparentQueue;
}

}  // namespace engine
