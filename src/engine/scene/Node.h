#pragma once
// A scene object: name, physics layer, active flag, transform, ordered children and components.
// Nodes are owned by their Scene; hold raw pointers only within a frame, Handle<Node> beyond.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/CachedCast.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentIndex.h"
#include "engine/scene/Object.h"

namespace engine {

class Scene;
class TransformWatcher;

class Node : public Object {
public:
    ~Node() override;

    Scene* scene() const { return scene_; }

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    // Activation runs the enable/disable hooks of every component below that changes state.
    void SetActive(bool active);
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }

    // Marks the whole hierarchy this node belongs to (its root) to survive Scene::Load.
    void DontDestroyOnLoad();
    bool SurvivesLoad() const;

    // --- transform; world values are cached and recomputed only after this node or a parent moved ---
    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) {
        localPosition_ = p;
        Moved();
    }
    Quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quat r) {
        // A node's own turn moves neither its position nor its scale: a unit that turns after it
        // stepped keeps the position it just worked out.
        const bool placed = !worldStale_ || positionKept_;
        localRotation_ = r;
        Moved();
        positionKept_ = placed;
    }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) {
        localScale_ = s;
        Moved();
    }

    // Inline: read on every unit every frame, mostly from a fresh cache.
    Vec3 Position() const { return parent_ ? World().position : localPosition_; }
    void SetPosition(Vec3 world);
    Quat Rotation() const { return parent_ ? World().rotation : localRotation_; }
    void SetRotation(Quat world);
    // Product of the scales up the chain (exact without rotated non-uniform scales).
    Vec3 LossyScale() const { return parent_ ? World().scale : localScale_; }
    // One watcher a node hears when its world placement goes stale; null stops it.
    void SetWatcher(TransformWatcher* watcher, uint32_t tag) {
        watcher_ = watcher;
        watchTag_ = tag;
    }
    TransformWatcher* Watcher() const { return watcher_; }

    Vec3 Forward() const { return Rotation() * Vec3{0, 0, 1}; }
    Vec3 Right() const { return Rotation() * Vec3{1, 0, 0}; }
    Vec3 Up() const { return Rotation() * Vec3{0, 1, 0}; }
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const { return Rotation().Inverse() * world; }

    // --- hierarchy ---
    Node* Parent() const { return parent_; }
    // keepWorld keeps the world position/rotation/scale (else the local values are kept).
    // Parenting to itself or to a descendant is refused with an error line.
    void SetParent(Node* parent, bool keepWorld = true);
    // Children in order; a destroyed child leaves this list at once.
    const std::vector<Node*>& Children() const { return children_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Node* Child(int index) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    // Child by name, or a path of names joined by '/'; inactive children count. Null if none.
    Node* FindChild(std::string_view path) const;
    bool IsChildOf(const Node* ancestor) const;

    // --- components ---
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    // Destroyed components are skipped by every lookup.
    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (!c->IsDestroyed())
                if (T* t = CachedCast<T>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        AppendComponents(out);
        return out;
    }
    // This node first, then its descendants depth first; only nodes active in the hierarchy
    // unless includeInactive.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (ComponentIndex& index = Index(); index.Few<T>()) return index.First<T>(this, includeInactive);
        if (T* t = GetComponent<T>()) return t;
        for (Node* child : children_)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        AppendComponentsInChildren(out, includeInactive);
        return out;
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const Node* n = this; n; n = n->parent_)
            if (T* t = n->GetComponent<T>()) return t;
        return nullptr;
    }
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    Component* ComponentAt(int index) const { return components_[static_cast<size_t>(index)].get(); }

    // Delivers a by-name message to every component of this node (active or not, enabled or not).
    // "Awake" also runs the creation step of components that have not had it yet.
    // Returns whether any component handled it; a message nobody handles is no error.
    bool SendMessage(std::string_view message);

    template <typename T>
    void AppendComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (!c->IsDestroyed())
                if (T* t = CachedCast<T>(c.get())) out.push_back(t);
    }
    template <typename T>
    void AppendComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        AppendComponents(out);
        for (Node* child : children_) child->AppendComponentsInChildren(out, includeInactive);
    }

private:
    friend class Scene;
    friend class ComponentIndex;
    Node(Scene& scene, std::string name);
    ComponentIndex& Index() const;
    void Attach(std::unique_ptr<Component> component);

    struct WorldTransform {
        Vec3 position;
        Quat rotation;
        Vec3 scale = Vec3::One();
    };
    // The parent's world values combined with the local ones, recomputed when stale.
    const WorldTransform& World() const { return worldStale_ ? Recompute() : world_; }
    const WorldTransform& Recompute() const;
    static const WorldTransform& WorldOf(const Node* node);
    // A stale node has only stale descendants, so the marking stops at the first stale one (one
    // stale in rotation only is marked again). A root's own position is read without its cache,
    // so a watched one is told of every move.
    void Moved() {
        if (!worldStale_ || positionKept_ || watcher_) MarkSubtreeStale();
    }
    void MarkSubtreeStale();

    Scene* scene_;
    std::string name_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool survivesLoad_ = false;
    // Scene::Retire: out of the scene until the frame ends (retiring), then kept for Reuse (resting).
    enum class Retirement : uint8_t { kNone, kRetiring, kResting };
    Retirement retirement_ = Retirement::kNone;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_ = Vec3::One();
    mutable WorldTransform world_;
    mutable bool worldStale_ = true;
    // Stale only in rotation: the world position and scale are still right.
    mutable bool positionKept_ = false;
    TransformWatcher* watcher_ = nullptr;
    uint32_t watchTag_ = 0;
    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    // Index in the scene's storage, for O(1) removal.
    size_t storeIndex_ = 0;
};

}  // namespace engine
