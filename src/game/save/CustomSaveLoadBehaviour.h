#pragma once
// Base of saveable scene objects: gives the object a stable save name and keeps the node's name
// equal to it, so saved data finds its object again.
#include <string>

#include "engine/scene/Component.h"

namespace game {

class CustomSaveLoadBehaviour : public engine::Component {
public:
    // Called when the authored values change.
    virtual void OnValueChanged() { ValidateSaveName(); }
    // An empty saveName takes the node's name; then the node is named after saveName.
    virtual void ValidateSaveName();

    bool IsPrefab() const { return false; }

    std::string groupName;
    std::string saveName;
};

}  // namespace game
