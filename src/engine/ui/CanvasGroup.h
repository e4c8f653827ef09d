#pragma once
// Settings for a whole subtree: its alpha multiplies down the tree with every group above;
// without blocksRaycasts pointers pass through its widgets to what lies behind; without
// interactable its buttons and fields ignore presses.
#include "engine/scene/Component.h"

namespace engine {

class Node;

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool blocksRaycasts = true;
    bool interactable = true;

    // The product of the alphas of the enabled groups on this node and above.
    static float AlphaAt(const Node* node);
    // False when an enabled group on this node or above is not interactable.
    static bool InteractableAt(const Node* node);
};

}  // namespace engine
