#pragma once
#include "engine/scene/Component.h"

namespace framework {

// A component with a hook that re-derives its computed state from its configured values.
class CustomBehaviour : public engine::Component {
public:
    // Templates are factories here, never live objects, so a running component is never one.
    bool IsPrefab() const { return false; }
    virtual void OnValueChanged() = 0;
};

}  // namespace framework
