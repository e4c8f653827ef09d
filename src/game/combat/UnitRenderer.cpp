/*
 * Keeps shader values by numeric id in short lists searched from the front. A table shared by all
 * callers turns property names into ids, a block holds at most one entry per id, and a renderer
 * asks its own block before the shared material.
 */
#include "game/combat/UnitRenderer.h"

#include <algorithm>

namespace game {
namespace {

template <typename List>
auto Find(List& list, int id) {
    return std::find_if(list.begin(), list.end(), [id](const auto& e) { return e.first == id; });
}
template <typename T>
void Set(std::vector<std::pair<int, T>>& list, int id, T value) {
    auto it = Find(list, id);
    if (it != list.end())
        it->second = value;
    else
        list.emplace_back(id, value);
}

}  // namespace

int ShaderPropertyId(std::string_view name) {
    // An id is the name's index here, so names may only be appended: the first name asked for gets
    // 0, the next new one 1.
    static std::vector<std::string> names;
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    names.emplace_back(name);
    return static_cast<int>(names.size() - 1);
}

void MaterialPropertyBlock::SetFloat(int id, float value) {
    Set(floats_, id, value);
}

float MaterialPropertyBlock::GetFloat(int id) const {
    auto it = Find(floats_, id);
    return it != floats_.end() ? it->second : 0.0f;
}

bool MaterialPropertyBlock::HasFloat(int id) const {
    return Find(floats_, id) != floats_.end();
}

void MaterialPropertyBlock::SetColor(int id, engine::Color color) {
    Set(colors_, id, color);
}

engine::Color MaterialPropertyBlock::GetColor(int id) const {
    auto it = Find(colors_, id);
    return it != colors_.end() ? it->second : engine::Color::White();
}

bool MaterialPropertyBlock::HasColor(int id) const {
    return Find(colors_, id) != colors_.end();
}

void MaterialPropertyBlock::Clear() {
    floats_.clear();
    colors_.clear();
}

std::shared_ptr<UnitMaterial> UnitMaterial::Copy(const UnitMaterial& source, std::string name) {
    // The property values are copied as well, so later writes to the copy leave the source
    // unchanged.
    auto copy = std::make_shared<UnitMaterial>(source);
    copy->name = std::move(name);
    return copy;
}

float UnitRenderer::ShownFloat(int id) const {
    // HasFloat must come first: GetFloat answers 0 for an unset id, and a block value of 0 has to
    // override the material.
    if (block_.HasFloat(id)) return block_.GetFloat(id);
    return sharedMaterial ? sharedMaterial->properties.GetFloat(id) : 0.0f;
}

}  // namespace game
