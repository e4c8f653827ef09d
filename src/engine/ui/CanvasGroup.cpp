#include "engine/ui/CanvasGroup.h"

#include "engine/scene/Node.h"

namespace engine {

float CanvasGroup::AlphaAt(const Node* node) {
    float a = 1;
    for (const Node* n = node; n; n = n->Parent())
        for (auto* g : n->GetComponents<CanvasGroup>())
            if (g->Enabled()) a *= g->alpha;
    return a;
}

bool CanvasGroup::InteractableAt(const Node* node) {
    for (const Node* n = node; n; n = n->Parent())
        for (auto* g : n->GetComponents<CanvasGroup>())
            if (g->Enabled() && !g->interactable) return false;
    return true;
}

}  // namespace engine
