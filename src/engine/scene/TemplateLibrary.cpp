#include "engine/scene/TemplateLibrary.h"

#include "engine/scene/Scene.h"

namespace engine {

void TemplateLibrary::Register(std::string name, Factory factory) {
    factories_[std::move(name)] = std::move(factory);
}

bool TemplateLibrary::Has(std::string_view name) const {
    return factories_.find(name) != factories_.end();
}

Node* TemplateLibrary::Instantiate(Scene& scene, std::string_view name, Node* parent) const {
    auto it = factories_.find(name);
    if (it == factories_.end() || !it->second) return nullptr;
    Scene::BuildScope scope(scene);
    return it->second(scene, parent);
}

}  // namespace engine
