/*
 * Finds a component's scene through its node and turns the component on or off by handing it to
 * the scene inside a dispatch guard; one without a node, or already destroyed, only records the
 * flag.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TypeName.h"

namespace engine {

Scene* Component::scene() const {
    return node_ ? node_->scene() : nullptr;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!node_ || IsDestroyed()) return;
    Scene& s = *node_->scene();
    Scene::DispatchGuard guard(s);
    if (enabled)
        s.Activate(this);
    else
        s.Deactivate(this);
}

std::string_view Component::TypeName() const {
    return TypeNameOf(typeid(*this));
}

std::string_view Component::TypeNameWithoutNamespace() const {
    return WithoutNamespace(TypeName());
}

}  // namespace engine
