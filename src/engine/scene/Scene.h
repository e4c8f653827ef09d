#pragma once
// The scene: owns every node (and through them every component), runs the lifecycle, holds the
// routine scheduler, the template library, the frame hooks that systems plug into, and per-scene
// systems. The game has one scene, Scene::Current(); tests make their own (TestWorld).
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/ComponentIndex.h"
#include "engine/scene/ComponentList.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateLibrary.h"

namespace engine {

class Scene {
public:
    // The first scene made while none is current becomes the current one.
    Scene();
    // Runs the disable and destroy hooks of everything left, then frees it.
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    static Scene* Current();
    void MakeCurrent();

    // A new active node at the end of the parent's children (or of the roots).
    Node* CreateNode(std::string name, Node* parent = nullptr);

    // Roots in creation order; children follow their parents (depth first) in scene order.
    const std::vector<Node*>& Roots() const { return roots_; }

    // Components of type T in scene order; only on nodes active in the hierarchy unless
    // includeInactive. Destroyed ones are never found.
    template <typename T>
    std::vector<T*> FindComponents(bool includeInactive = false) const {
        std::vector<T*> out;
        AppendComponents(out, includeInactive);
        return out;
    }
    // The same, added to a list the caller keeps.
    template <typename T>
    void AppendComponents(std::vector<T*>& out, bool includeInactive = false) const {
        componentIndex_.AppendAll(out, includeInactive);
    }
    template <typename T>
    T* FindComponent(bool includeInactive = false) const {
        return componentIndex_.First<T>(nullptr, includeInactive);
    }
    // First node in scene order with the name that is active in the hierarchy.
    Node* Find(std::string_view name) const;

    // Deferred to the end of the frame; the object is gone for every check from now on (handles
    // answer null, finds skip it, its parent no longer lists it).
    void Destroy(Node* node);
    void Destroy(Component* component);
    // Runs the disable and destroy hooks and removes the object at once.
    void DestroyNow(Node* node);
    void DestroyNow(Component* component);

    // Destroy for everyone else (gone at once, the disable hooks at the end of the frame), but the
    // node and its components stay in memory, without their destroy hooks, for Reuse: a pool of
    // short-lived objects (shots) then makes nothing after warm-up. They are freed with the scene.
    void Retire(Node* node);
    // Brings a node retired before this frame back under `parent` (a root when null) as a new
    // one comes: last among the siblings, enabled now, started on the next frame and then in the
    // update lists at the place a new one takes. Creation does not run again and the local
    // transform is as it was left: the owner resets its state. False, with nothing done, when the
    // node is not resting or the parent is gone.
    bool Reuse(Node* node, Node* parent);
    bool IsResting(const Node* node) const { return node->retirement_ == Node::Retirement::kResting; }

    // Destroys every root that is not marked to survive loads; survivors keep running.
    void Load();

    TemplateLibrary& Templates() { return templates_; }
    // Null when the template is unknown.
    Node* Instantiate(std::string_view templateName, Node* parent = nullptr);

    RoutineScheduler& Routines() { return routines_; }

    // Systems plug into the frame here (the physics system into physicsStep, the renderer into
    // render, platform input into input).
    struct FrameHooks {
        Event<> input;
        Event<float> physicsStep;  // fixed delta; after the components' FixedUpdate
        Event<> render;
    };
    FrameHooks& Hooks() { return hooks_; }

    // One T per scene, made on first use with T(Scene&); destroyed after every node is gone, in
    // the reverse order of creation.
    template <typename T>
    T& System() {
        const std::type_index key(typeid(T));
        for (auto& s : systems_)
            if (s.first == key) return *static_cast<T*>(s.second.get());
        auto made = std::make_shared<T>(*this);
        T& ref = *made;
        systems_.emplace_back(key, std::move(made));
        return ref;
    }
    template <typename T>
    T* FindSystem() const {
        for (auto& s : systems_)
            if (s.first == std::type_index(typeid(T))) return static_cast<T*>(s.second.get());
        return nullptr;
    }

    // While a BuildScope lives, the creation and enable hooks of components added or activated
    // wait until the outermost scope ends, so builders can set authored values first.
    class BuildScope {
    public:
        explicit BuildScope(Scene& scene);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        Scene& scene_;
    };

    // --- frame phases, called by FrameLoop ---
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    // Deferred destruction, then the lists are compacted.
    void EndFrame();
    // Nesting guard around hook dispatch: memory of objects destroyed "now" inside hooks is
    // freed when the outermost guard ends, so no hook returns into freed memory.
    class DispatchGuard {
    public:
        explicit DispatchGuard(Scene& scene);
        ~DispatchGuard();
        DispatchGuard(const DispatchGuard&) = delete;
        DispatchGuard& operator=(const DispatchGuard&) = delete;

    private:
        Scene& scene_;
    };

    size_t NodeCount() const { return nodes_.size(); }

private:
    friend class Node;
    friend class Component;
    friend class ComponentIndex;

    enum ListId { kStartList = 0, kFixedList = 1, kUpdateList = 2, kLateList = 3 };

    void OnAttached(Component* c);
    void RefreshActive(Node* node);
    void Activate(Component* c);
    void Deactivate(Component* c);
    void Awake(Component* c);
    void RunHook(ComponentList& list, uint8_t hook, void (Component::*fn)());
    void MarkDestroyed(Node* node);
    void MarkDestroyed(Component* c);
    void Detach(Node* node);
    // Removes a node from a child or root list, searching from the back: nodes that come and go
    // (shots, effects) are the recent ones.
    static void Unlink(std::vector<Node*>& list, const Node* node);
    void DisableHooks(Node* node);
    void DestroyHooks(Node* node);
    void ComponentHooks(Component* c);
    static void FinalHook(Component* c);
    void Free(Node* node);
    void Renew(Node* node);
    void Free(Component* c);
    void FlushDestroyed();
    void FreeGraveyard();

    std::vector<std::unique_ptr<Node>> nodes_;
    std::vector<Node*> roots_;
    ComponentList lists_[Component::kLists] = {ComponentList(kStartList), ComponentList(kFixedList),
                                               ComponentList(kUpdateList), ComponentList(kLateList)};
    std::vector<Handle<Component>> pendingAwake_;
    std::vector<Node*> doomedNodes_;
    std::vector<Component*> doomedComponents_;
    // The lists a flush works through, kept with their capacity between frames.
    std::vector<Node*> flushNodes_;
    std::vector<Component*> flushComponents_;
    std::vector<std::unique_ptr<Node>> graveyardNodes_;
    std::vector<std::unique_ptr<Component>> graveyardComponents_;
    int buildDepth_ = 0;
    int dispatchDepth_ = 0;
    TemplateLibrary templates_;
    RoutineScheduler routines_;
    FrameHooks hooks_;
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> systems_;
    mutable ComponentIndex componentIndex_{*this};
};

}  // namespace engine
