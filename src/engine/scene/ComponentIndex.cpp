/*
 * Keeps one unordered list per looked-up type and answers lookups by filtering that list and
 * comparing places in the hierarchy. Build fills a list from the components already on the scene's
 * nodes; from then on Added and Removed keep it current, both asking KindOf which lists to touch.
 * Ordered sorts the matches, while FirstOf keeps the earliest in a single pass. Order is worked
 * out at lookup time, so reparenting and sibling moves need no upkeep here.
 */
#include "engine/scene/ComponentIndex.h"

#include <algorithm>

#include "engine/scene/DynamicType.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

int Depth(const Node* n) {
    int depth = 0;
    for (; n->Parent(); n = n->Parent()) ++depth;
    return depth;
}

int IndexIn(const Node* node, const Component* c) {
    for (int i = 0; i < node->ComponentCount(); ++i)
        if (node->ComponentAt(i) == c) return i;
    return -1;
}

}  // namespace

size_t ComponentIndex::NextSlot() {
    // One counter serves the indexes of all scenes, so types_ can hold empty entries for types
    // that only another scene has looked up.
    static size_t next = 0;
    return next++;
}

void ComponentIndex::Build(size_t slot, void* (*cast)(Component*)) {
    auto members = std::make_unique<Members>();
    members->cast = cast;
    for (const auto& node : scene_.nodes_)
        for (const auto& c : node->components_)
            if (void* t = cast(c.get())) members->list.emplace_back(c.get(), t);
    types_[slot] = std::move(members);
    // Cached kinds name only the types indexed when they were made; kept, they would leave later
    // components out of the new list.
    kinds_.clear();
}

const ComponentIndex::Kind& ComponentIndex::KindOf(Component* component) {
    const DynamicType type = DynamicType::Of(component);
    const auto* raw = reinterpret_cast<const char*>(component);
    auto found = kinds_.find(type.type);
    if (found != kinds_.end() && found->second.fromTop == type.fromTop) return found->second;
    // The shift is the distance from the Component pointer to the T part: with T 16 bytes further
    // on, Added stores raw + 16 without another cast.
    Kind kind{type.fromTop, {}};
    for (size_t slot = 0; slot < types_.size(); ++slot)
        if (types_[slot])
            if (void* t = types_[slot]->cast(component))
                kind.lists.push_back({slot, static_cast<const char*>(t) - raw});
    // A type met through a second Component base keeps the first one's answer and is cast anew.
    if (found != kinds_.end()) {
        // This answer lives in scratchKind_, so the reference holds only until the next such call
        // overwrites it.
        scratchKind_ = std::move(kind);
        return scratchKind_;
    }
    return kinds_.emplace(type.type, std::move(kind)).first->second;
}

void ComponentIndex::Added(Component* component) {
    char* raw = reinterpret_cast<char*>(component);
    for (const Belonging& b : KindOf(component).lists)
        types_[b.slot]->list.emplace_back(component, raw + b.shift);
}

// Call while the component is still whole: KindOf reads its dynamic type, which inside a base
// destructor would already be the base's.
void ComponentIndex::Removed(Component* component) {
    for (const Belonging& b : KindOf(component).lists) {
        std::vector<Member>& list = types_[b.slot]->list;
        // From the back: the components that come and go are the recent ones.
        for (size_t i = list.size(); i-- > 0;)
            if (list[i].first == component) {
                // Filling the gap with the last entry breaks no rule, as the lists have no order.
                list[i] = list.back();
                list.pop_back();
                break;
            }
    }
}

bool ComponentIndex::Passes(const Member& m, const Node* under, bool includeInactive) {
    const Component* c = m.first;
    if (c->IsDestroyed()) return false;
    const Node* node = c->node();
    // Active in the hierarchy means every node above is active too, as the walk requires.
    if (!includeInactive && !node->ActiveInHierarchy()) return false;
    // IsChildOf counts the node itself, so components on the given node pass too.
    return !under || node->IsChildOf(under);
}

void ComponentIndex::Ordered(const Members& members, bool includeInactive, std::vector<Member>& out) const {
    out.clear();
    for (const Member& m : members.list)
        if (Passes(m, nullptr, includeInactive)) out.push_back(m);
    std::sort(out.begin(), out.end(), [this](const Member& a, const Member& b) { return Before(a, b); });
}

void* ComponentIndex::FirstOf(const Members& members, const Node* under, bool includeInactive) const {
    const Member* best = nullptr;
    for (const Member& m : members.list)
        if (Passes(m, under, includeInactive) && (!best || Before(m, *best))) best = &m;
    return best ? best->second : nullptr;
}

// Scene order: a node before its descendants, siblings in their order, and on one node the
// components in theirs.
bool ComponentIndex::Before(const Member& ma, const Member& mb) const {
    const Node* a = ma.first->node();
    const Node* b = mb.first->node();
    if (a == b) return IndexIn(a, ma.first) < IndexIn(a, mb.first);
    int da = Depth(a), db = Depth(b);
    // Bring the deeper node up to the other's level. With a at depth 3 and b at depth 1, a climbs
    // twice; landing on b means b is its ancestor and comes first.
    for (; da > db; --da) {
        a = a->Parent();
        if (a == b) return false;
    }
    for (; db > da; --db) {
        b = b->Parent();
        if (b == a) return true;
    }
    // At equal depth both climb until they are siblings; two roots share the null parent, so the
    // loop ends there at the latest.
    while (a->Parent() != b->Parent()) {
        a = a->Parent();
        b = b->Parent();
    }
    const std::vector<Node*>& siblings = a->Parent() ? a->Parent()->Children() : scene_.Roots();
    for (const Node* n : siblings) {
        if (n == a) return true;
        if (n == b) return false;
    }
    return false;
}

}  // namespace engine
