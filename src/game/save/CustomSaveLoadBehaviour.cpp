/*
 * Makes a component's save name and its node's name agree, doing nothing without a node.
 */
#include "game/save/CustomSaveLoadBehaviour.h"

#include "engine/scene/Node.h"

namespace game {

void CustomSaveLoadBehaviour::ValidateSaveName() {
    engine::Node* owner = node();
    if (!owner) return;
    if (saveName.empty()) saveName = owner->Name();
    owner->SetName(saveName);
}

}  // namespace game
