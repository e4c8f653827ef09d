#pragma once
// A material: which of the engine's shaders draws it, how it blends, and its named properties.
// Renderers share materials; everything drawn with one material and one mesh is one instanced
// draw call, with per-renderer property blocks travelling as per-instance values.
//
// Shaders and what their properties mean:
//   Lit            vertex colour x "_Color" (tint), lit; "_FlashAmount" mixes towards white.
//   Unit           Lit plus the five blend-shape poses "_Clip1Weight".."_Clip5Weight";
//                  "_Color" is the flash colour that "_FlashAmount" mixes in.
//   Unlit          vertex colour x "_Color", no light (sea, ground marks, the sight cone).
//   Sprite         "_MainTex" x "_Color"; "_Fade" mixes towards "_FlashColor".
//   Particle       "_MainTex" x particle colour; camera-facing quads.
//   FlashAdditive  an overlay pass: adds "_ColorFlash" x "_Fade".
//   FlashAlpha     an overlay pass: blends "_ColorFlash" with alpha x "_Fade".
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/MaterialProperties.h"

namespace engine {

enum class ShaderKind { Lit, Unit, Unlit, Sprite, Particle, FlashAdditive, FlashAlpha };
constexpr int kShaderKindCount = 7;
const char* ShaderKindName(ShaderKind kind);

enum class BlendMode { Opaque, Alpha, Additive };

class Material {
public:
    static constexpr int kOpaqueQueue = 2000;
    static constexpr int kTransparentQueue = 3000;

    explicit Material(ShaderKind shader = ShaderKind::Lit, std::string name = {});
    // A copy is a new material (own id), as the game copies a shared material for one battle.
    Material(const Material& other);
    Material& operator=(const Material& other);

    static std::shared_ptr<Material> Create(ShaderKind shader, std::string name = {}) {
        return std::make_shared<Material>(shader, std::move(name));
    }

    uint64_t Id() const { return id_; }
    bool IsTransparent() const { return blend != BlendMode::Opaque; }
    // Opaque materials draw first, then transparent ones, each in ascending queue order.
    int RenderQueue() const;

    void SetFloat(std::string_view property, float v) { properties.SetFloat(property, v); }
    void SetFloat(int id, float v) { properties.SetFloat(id, v); }
    void SetColor(std::string_view property, Color c) { properties.SetColor(property, c); }
    void SetColor(int id, Color c) { properties.SetColor(id, c); }
    float GetFloat(std::string_view property, float fallback = 0) const {
        return properties.GetFloat(property, fallback);
    }
    Color GetColor(std::string_view property, Color fallback = Color::White()) const {
        return properties.GetColor(property, fallback);
    }
    void SetTexture(std::shared_ptr<Texture> t) {
        properties.SetTexture(ShaderProperty::kMainTex, std::move(t));
    }
    const std::shared_ptr<Texture>& MainTexture() const {
        return properties.GetTexture(ShaderProperty::kMainTex);
    }

    ShaderKind shader;
    BlendMode blend;
    bool depthWrite;
    bool depthTest = true;
    bool cullBack = true;
    int renderQueue = -1;  // -1: from the blend mode
    std::string name;
    MaterialProperties properties;

private:
    uint64_t id_;
};

}  // namespace engine
