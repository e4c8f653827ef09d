#pragma once
// The scene's components by the type they are looked up as: a lookup of T reads only the
// components that are a T (made on the first lookup of T, then kept up as components come and
// go) and puts them in scene order, instead of walking every node with a cast per component.
#include <cstddef>
#include <memory>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class Component;
class Node;
class Scene;

class ComponentIndex {
public:
    explicit ComponentIndex(Scene& scene) : scene_(scene) {}

    // Components of type T in scene order, as a depth-first walk from the roots finds them; only
    // on nodes active in the hierarchy unless includeInactive; never destroyed ones.
    template <typename T>
    void AppendAll(std::vector<T*>& out, bool includeInactive) {
        const Members& members = Of<T>();
        Ordered(members, includeInactive, scratch_);
        for (const Member& m : scratch_) out.push_back(static_cast<T*>(m.second));
    }
    // The first of them at or below the node (the whole scene when null).
    template <typename T>
    T* First(const Node* under, bool includeInactive) {
        return static_cast<T*>(FirstOf(Of<T>(), under, includeInactive));
    }
    // Whether a lookup of T under one node is quicker here than by walking the node's subtree.
    template <typename T>
    bool Few() {
        return Of<T>().list.size() <= kFew;
    }

    void Added(Component* component);
    void Removed(Component* component);

private:
    static constexpr size_t kFew = 32;
    // The component and the same object as a T.
    using Member = std::pair<Component*, void*>;
    struct Members {
        void* (*cast)(Component*) = nullptr;
        std::vector<Member> list;  // in no order
    };

    static size_t NextSlot();
    template <typename T>
    static size_t Slot() {
        static const size_t slot = NextSlot();
        return slot;
    }
    template <typename T>
    Members& Of() {
        const size_t slot = Slot<T>();
        if (slot >= types_.size()) types_.resize(slot + 1);
        if (!types_[slot]) Build(slot, [](Component* c) -> void* { return dynamic_cast<T*>(c); });
        return *types_[slot];
    }
    void Build(size_t slot, void* (*cast)(Component*));
    // The lists a component of this dynamic type belongs to, with the shift to its T part: units
    // are built from a handful of component types, and a cast to every indexed type for each new
    // component was most of their bookkeeping. Forgotten whenever a new type is indexed.
    struct Belonging {
        size_t slot;
        std::ptrdiff_t shift;
    };
    struct Kind {
        std::ptrdiff_t fromTop;  // where a Component pointer sits in the whole object
        std::vector<Belonging> lists;
    };
    const Kind& KindOf(Component* component);
    static bool Passes(const Member& m, const Node* under, bool includeInactive);
    void Ordered(const Members& members, bool includeInactive, std::vector<Member>& out) const;
    void* FirstOf(const Members& members, const Node* under, bool includeInactive) const;
    bool Before(const Member& a, const Member& b) const;

    Scene& scene_;
    std::vector<std::unique_ptr<Members>> types_;
    std::unordered_map<const std::type_info*, Kind> kinds_;
    Kind scratchKind_;
    std::vector<Member> scratch_;
};

}  // namespace engine
