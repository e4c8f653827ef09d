/*
 * Stores named factories with optional checks and runs a factory inside a build scope to make a
 * node tree.
 */
#include "engine/scene/TemplateLibrary.h"

#include "engine/scene/Scene.h"

namespace engine {

void TemplateLibrary::Register(std::string name, Factory factory, Check check) {
    factories_[std::move(name)] = Entry{std::move(factory), std::move(check)};
}

std::string TemplateLibrary::CheckAll() const {
    for (const auto& [name, entry] : factories_) {
        // The check is optional; templates without one count as passing.
        if (!entry.check) continue;
        if (std::string fault = entry.check(); !fault.empty()) return fault;
    }
    return {};
}

bool TemplateLibrary::Has(std::string_view name) const {
    return factories_.find(name) != factories_.end();
}

Node* TemplateLibrary::Instantiate(Scene& scene, std::string_view name, Node* parent) const {
    auto it = factories_.find(name);
    if (it == factories_.end() || !it->second.factory) return nullptr;
    // Outlives the factory call, so waiting Awakes run after the tree is built but before the
    // caller receives it.
    Scene::BuildScope scope(scene);
    return it->second.factory(scene, parent);
}

}  // namespace engine
