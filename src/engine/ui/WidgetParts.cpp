/*
 * Collects what a ray cast needs from one node in a single loop over its components. KindsOf finds
 * which UI classes a component belongs to, by dynamic_cast the first time and from a per-type
 * table later, and Of turns that answer into pointers and flags.
 */
#include "engine/ui/WidgetParts.h"

#include <cstddef>
#include <unordered_map>

#include "engine/scene/DynamicType.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

struct Kinds {
    std::ptrdiff_t fromTop = 0;  // where the Component part sits in the whole object
    bool rect = false, canvas = false, mask = false, group = false, graphic = false;
};

Kinds KindsOf(Component* c) {
    const DynamicType type = DynamicType::Of(c);
    // One table per thread, so no lock is needed; each thread learns the types for itself.
    static thread_local std::unordered_map<const std::type_info*, Kinds> known;
    const auto found = known.find(type.type);
    // The offset must match too, since one object type may hold Component at more than one place.
    if (found != known.end() && found->second.fromTop == type.fromTop) return found->second;
    Kinds k;
    k.fromTop = type.fromTop;
    k.rect = dynamic_cast<RectTransform*>(c) != nullptr;
    k.canvas = dynamic_cast<Canvas*>(c) != nullptr;
    k.mask = dynamic_cast<RectMask*>(c) != nullptr;
    k.group = dynamic_cast<CanvasGroup*>(c) != nullptr;
    k.graphic = dynamic_cast<Graphic*>(c) != nullptr;
    // A type met through another Component part keeps the first answer and is asked anew.
    if (found == known.end()) known.emplace(type.type, k);
    return k;
}

}  // namespace

WidgetParts WidgetParts::Of(const Node& node) {
    WidgetParts parts;
    for (int i = 0; i < node.ComponentCount(); ++i) {
        Component* c = node.ComponentAt(i);
        if (c->IsDestroyed()) continue;
        const Kinds k = KindsOf(c);
        // The static_cast relies on KindsOf having confirmed the class. Later components of the
        // same kind are ignored.
        if (k.rect && !parts.rect) parts.rect = static_cast<RectTransform*>(c);
        if (k.canvas && !parts.canvas) parts.canvas = static_cast<const Canvas*>(c);
        if (k.mask && !parts.mask) parts.mask = static_cast<RectMask*>(c);
        if (k.group) {
            const auto* g = static_cast<const CanvasGroup*>(c);
            // Unlike the pointers, the flags take every live component into account: one enabled
            // group that does not block is enough, whatever the other groups say.
            if (g->Enabled() && !g->blocksRaycasts) parts.passesRays = true;
        }
        if (k.graphic) {
            const auto* g = static_cast<const Graphic*>(c);
            if (g->Enabled() && g->raycastTarget) parts.takesRays = true;
        }
    }
    return parts;
}

}  // namespace engine
