#pragma once
// Named shader values: floats, colours (also used for 4-vectors) and textures. Materials hold
// one set; a renderer's property block holds another that overrides its material's values for
// that renderer alone, without touching the shared material.
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/ShaderProperty.h"
#include "engine/render/Texture.h"

namespace engine {

class MaterialProperties {
public:
    enum class Kind { Float, Color, Texture };
    struct Entry {
        int id;
        Kind kind;
        float value[4];
        std::shared_ptr<Texture> texture;
    };

    void SetFloat(int id, float v);
    // SetFloat of each id in turn, and GetFloat of each into `out` (fallback 0); a block written in
    // the same order every frame holds them side by side, so one search finds them all.
    void SetFloats(std::span<const int> ids, std::span<const float> values);
    void GetFloats(std::span<const int> ids, std::span<float> out) const;
    void SetFloat(std::string_view name, float v) { SetFloat(ShaderProperty::PropertyToID(name), v); }
    void SetColor(int id, Color c);
    void SetColor(std::string_view name, Color c) { SetColor(ShaderProperty::PropertyToID(name), c); }
    void SetTexture(int id, std::shared_ptr<Texture> t);
    void SetTexture(std::string_view name, std::shared_ptr<Texture> t) {
        SetTexture(ShaderProperty::PropertyToID(name), std::move(t));
    }

    bool Has(int id) const { return Find(id) != nullptr; }
    bool Has(std::string_view name) const { return Has(ShaderProperty::PropertyToID(name)); }
    // The stored value, or the fallback when the property is absent or of another kind (a colour
    // read as a float answers its first channel).
    float GetFloat(int id, float fallback = 0) const;
    float GetFloat(std::string_view name, float fallback = 0) const {
        return GetFloat(ShaderProperty::PropertyToID(name), fallback);
    }
    Color GetColor(int id, Color fallback = Color::White()) const;
    Color GetColor(std::string_view name, Color fallback = Color::White()) const {
        return GetColor(ShaderProperty::PropertyToID(name), fallback);
    }
    const std::shared_ptr<Texture>& GetTexture(int id) const;

    void Remove(int id);
    void Clear() { entries_.clear(); }
    // Room for `count` properties, for a block whose set is known when it is made.
    void Reserve(size_t count) { entries_.reserve(count); }
    bool IsEmpty() const { return entries_.empty(); }
    const std::vector<Entry>& Entries() const { return entries_; }
    const Entry* Find(int id) const;

private:
    Entry& Slot(int id, Kind kind);
    // The entry of ids[k] when it follows the one of ids[k - 1] found at `prev`; else null.
    const Entry* Next(const Entry* prev, int id) const {
        return prev && prev + 1 < entries_.data() + entries_.size() && prev[1].id == id ? prev + 1 : nullptr;
    }
    std::vector<Entry> entries_;
};

// Per-renderer overrides (see MeshRenderer::SetPropertyBlock).
class MaterialPropertyBlock : public MaterialProperties {
public:
    bool isEmpty() const { return IsEmpty(); }
};

}  // namespace engine
