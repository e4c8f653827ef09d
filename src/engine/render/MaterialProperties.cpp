/*
 * Keeps properties as a flat list of entries searched by id, each holding a kind, four floats and
 * a texture. Setters reuse an id's entry or append one, so an id appears once; getters convert
 * between float and colour or answer a fallback. The batch calls pass the previous entry to Next
 * and do a full lookup when that finds nothing.
 */
#include "engine/render/MaterialProperties.h"

namespace engine {

const MaterialProperties::Entry* MaterialProperties::Find(int id) const {
    for (const Entry& e : entries_)
        if (e.id == id) return &e;
    return nullptr;
}

// Only the kind is updated on a reused entry, so callers overwrite the value and drop the old
// texture. The reference may dangle after the next append.
MaterialProperties::Entry& MaterialProperties::Slot(int id, Kind kind) {
    for (Entry& e : entries_)
        if (e.id == id) {
            e.kind = kind;
            return e;
        }
    entries_.push_back({id, kind, {0, 0, 0, 0}, nullptr});
    return entries_.back();
}

void MaterialProperties::SetFloat(int id, float v) {
    Entry& e = Slot(id, Kind::Float);
    e.value[0] = v;
    e.texture.reset();
}

void MaterialProperties::SetFloats(std::span<const int> ids, std::span<const float> values) {
    Entry* e = nullptr;
    for (size_t k = 0; k < ids.size(); ++k) {
        // The cast is sound because the entry belongs to this non-const object. Slot may move the
        // entries, so e is replaced by its result. values needs at least as many elements as ids.
        e = const_cast<Entry*>(Next(e, ids[k]));
        if (!e) e = &Slot(ids[k], Kind::Float);
        e->kind = Kind::Float;
        e->value[0] = values[k];
        e->texture.reset();
    }
}

void MaterialProperties::GetFloats(std::span<const int> ids, std::span<float> out) const {
    const Entry* e = nullptr;
    for (size_t k = 0; k < ids.size(); ++k) {
        const Entry* next = Next(e, ids[k]);
        if (!next) next = Find(ids[k]);
        // A colour answers its red channel; a texture or a missing id gives 0.
        out[k] = next && next->kind != Kind::Texture ? next->value[0] : 0.0f;
        // A missing one leaves the chain; the search starts afresh for the id after it.
        e = next;
    }
}

void MaterialProperties::SetColor(int id, Color c) {
    Entry& e = Slot(id, Kind::Color);
    e.value[0] = c.r, e.value[1] = c.g, e.value[2] = c.b, e.value[3] = c.a;
    e.texture.reset();
}

void MaterialProperties::SetTexture(int id, std::shared_ptr<Texture> t) {
    Slot(id, Kind::Texture).texture = std::move(t);
}

float MaterialProperties::GetFloat(int id, float fallback) const {
    const Entry* e = Find(id);
    return e && e->kind != Kind::Texture ? e->value[0] : fallback;
}

Color MaterialProperties::GetColor(int id, Color fallback) const {
    const Entry* e = Find(id);
    if (!e || e->kind == Kind::Texture) return fallback;
    // A float fills all four channels, alpha too: 0.5 reads as (0.5, 0.5, 0.5, 0.5).
    if (e->kind == Kind::Float) return {e->value[0], e->value[0], e->value[0], e->value[0]};
    return {e->value[0], e->value[1], e->value[2], e->value[3]};
}

const std::shared_ptr<Texture>& MaterialProperties::GetTexture(int id) const {
    // A lasting empty pointer, so that a miss can also return a reference.
    static const std::shared_ptr<Texture> none;
    const Entry* e = Find(id);
    return e && e->kind == Kind::Texture ? e->texture : none;
}

void MaterialProperties::Remove(int id) {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].id == id) {
            entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

}  // namespace engine
