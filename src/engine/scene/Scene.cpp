/*
 * Carries nodes and components through their lives: creation, activation, frame hooks, destruction
 * and reuse. Activate runs Awake and OnEnable and queues a component for Start; RunStarts then
 * moves it into the update lists its hook bits ask for. Destroy marks and unlinks at once but only
 * queues the object, and FlushDestroyed later runs the owed hooks and moves ownership into the
 * graveyard lists. Those are emptied when the outermost DispatchGuard ends, so a hook may destroy
 * its own component. Flags are set before the matching hook is called, because hooks may call back
 * into the scene.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

namespace engine {

namespace {
Scene* current = nullptr;
}  // namespace

Scene::Scene() {
    if (!current) current = this;
}

Scene::~Scene() {
    {
        // The inner block ends this guard before the systems are released, so node and component
        // destructors run while the systems still exist.
        DispatchGuard guard(*this);
        routines_.StopAll();
        // Hooks may make new nodes while the scene empties; bounded so a node that keeps
        // rebuilding itself cannot hold the teardown forever.
        for (int round = 0; round < 64 && (!roots_.empty() || !doomedNodes_.empty()); ++round) {
            // A copy, since Destroy unlinks each root from roots_ during the walk.
            const std::vector<Node*> roots = roots_;
            for (Node* root : roots) Destroy(root);
            FlushDestroyed();
        }
        // Retired nodes kept for reuse end here; their disable hooks ran when they retired.
        for (auto& node : nodes_)
            if (node->retirement_ == Node::Retirement::kResting) DestroyHooks(node.get());
        for (auto& node : nodes_) graveyardNodes_.push_back(std::move(node));
        nodes_.clear();
        roots_.clear();
    }
    // Stopped a second time for routines that the hooks above may have started. The systems are
    // then popped from the back, so each goes before the ones made earlier.
    routines_.StopAll();
    while (!systems_.empty()) systems_.pop_back();
    if (current == this) current = nullptr;
}

Scene* Scene::Current() {
    return current;
}

void Scene::MakeCurrent() {
    current = this;
}

Node* Scene::CreateNode(std::string name, Node* parent) {
    auto owned = std::unique_ptr<Node>(new Node(*this, std::move(name)));
    Node* node = owned.get();
    // Must equal the node's position in nodes_; Free(Node*) relies on it to remove the node
    // without a search.
    node->storeIndex_ = nodes_.size();
    nodes_.push_back(std::move(owned));
    // A parent that belongs to another scene is ignored and the node becomes a root.
    if (parent && parent->scene_ == this) {
        node->parent_ = parent;
        parent->children_.push_back(node);
        node->activeInHierarchy_ = parent->activeInHierarchy_;
        // A child made under a destroyed parent starts out destroyed. It needs no queue entry of
        // its own, because Free walks the parent's children.
        if (parent->IsDestroyed()) node->lifetime()->alive = false;
    } else {
        roots_.push_back(node);
    }
    return node;
}

Node* Scene::Find(std::string_view name) const {
    // Depth first without recursion limits on deep trees is not needed: scenes are shallow.
    struct Walk {
        static Node* In(Node* n, std::string_view name) {
            // An inactive node cuts off its whole subtree, as nothing below it can be active in
            // the hierarchy.
            if (!n->activeInHierarchy_) return nullptr;
            if (n->name_ == name) return n;
            for (Node* child : n->children_)
                if (Node* found = In(child, name)) return found;
            return nullptr;
        }
    };
    for (Node* root : roots_)
        if (Node* found = Walk::In(root, name)) return found;
    return nullptr;
}

// --- lifecycle ---

void Scene::Activate(Component* c) {
    // May be called again at any stage: awoken_, activeEnabled_ and started_ each let their step
    // pass once, so a repeated call resumes where the component stands.
    if (c->IsDestroyed() || !c->node_->activeInHierarchy_) return;
    if (!c->awoken_) {
        // Only a component that has not had Awake waits for the build scope; awakePending_ keeps
        // it from being listed twice.
        if (buildDepth_ > 0) {
            if (!c->awakePending_) {
                c->awakePending_ = true;
                pendingAwake_.emplace_back(c);
            }
            return;
        }
        c->awoken_ = true;
        c->Awake();
        // Awake may have destroyed the component or switched its node off, in which case OnEnable
        // must not follow.
        if (c->IsDestroyed() || !c->node_->activeInHierarchy_) return;
    }
    // A disabled component on an active node still gets Awake; only OnEnable waits for enabled_.
    if (!c->enabled_ || c->activeEnabled_) return;
    c->activeEnabled_ = true;
    c->OnEnable();
    // If OnEnable disabled the component, Deactivate has already taken it off the lists, and
    // adding it now would leave a disabled component listed.
    if (!c->activeEnabled_ || c->IsDestroyed()) return;
    if (!c->started_) {
        lists_[kStartList].Add(c);
    } else {
        // Reached when a component that had its Start is enabled again: it rejoins the update
        // lists directly, without a second Start.
        if (c->hooks_ & Component::kFixedUpdateHook) lists_[kFixedList].Add(c);
        if (c->hooks_ & Component::kUpdateHook) lists_[kUpdateList].Add(c);
        if (c->hooks_ & Component::kLateUpdateHook) lists_[kLateList].Add(c);
    }
}

void Scene::Deactivate(Component* c) {
    // OnDisable pairs with an earlier OnEnable; without one there is nothing to undo.
    if (!c->activeEnabled_) return;
    c->activeEnabled_ = false;
    for (ComponentList& list : lists_) list.Remove(c);
    c->OnDisable();
}

void Scene::RefreshActive(Node* node) {
    const bool active = node->activeSelf_ && (!node->parent_ || node->parent_->activeInHierarchy_);
    // An unchanged result ends the walk here, because the children depend only on this value. A
    // node with activeSelf_ true under an inactive parent gives false, so switching it on there
    // runs no hooks.
    if (active == node->activeInHierarchy_) return;
    node->activeInHierarchy_ = active;
    // A hook that flips the state again runs its own refresh; this one then stops.
    for (size_t i = 0; i < node->components_.size() && node->activeInHierarchy_ == active; ++i) {
        Component* c = node->components_[i].get();
        if (active)
            Activate(c);
        else
            Deactivate(c);
    }
    for (size_t i = 0; i < node->children_.size() && node->activeInHierarchy_ == active; ++i)
        RefreshActive(node->children_[i]);
}

Scene::BuildScope::BuildScope(Scene& scene) : scene_(scene) {
    ++scene_.buildDepth_;
}

Scene::BuildScope::~BuildScope() {
    // Only the outermost scope releases the waiting components: with two nested scopes the inner
    // end takes the depth from 2 to 1 and returns.
    if (--scene_.buildDepth_ > 0) return;
    DispatchGuard guard(scene_);
    // Taken out first: an Awake that builds again fills a fresh list.
    std::vector<Handle<Component>> pending;
    pending.swap(scene_.pendingAwake_);
    for (const Handle<Component>& h : pending) {
        // Null when the component was destroyed while it waited.
        Component* c = h.Get();
        if (!c) continue;
        // Cleared before Activate, which may return without Awake if the node is inactive; a later
        // build can then queue the component again.
        c->awakePending_ = false;
        scene_.Activate(c);
    }
}

Scene::DispatchGuard::DispatchGuard(Scene& scene) : scene_(scene) {
    ++scene_.dispatchDepth_;
}

Scene::DispatchGuard::~DispatchGuard() {
    if (--scene_.dispatchDepth_ == 0) scene_.FreeGraveyard();
}

// --- frame phases ---

void Scene::RunStarts() {
    DispatchGuard guard(*this);
    ComponentList& starts = lists_[kStartList];
    starts.Compact();
    // Components enabled during this walk start next frame.
    const size_t count = starts.Size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = starts.At(i);
        if (!c) continue;
        // Taken off before the checks, so a skipped entry does not linger; enabling the component
        // later queues it anew.
        starts.Remove(c);
        if (!c->activeEnabled_ || c->started_ || c->IsDestroyed()) continue;
        // Set before the call, so a Start that disables and re-enables its own component does not
        // queue another Start.
        c->started_ = true;
        c->Start();
        if (!c->activeEnabled_ || c->IsDestroyed()) continue;
        if (c->hooks_ & Component::kFixedUpdateHook) lists_[kFixedList].Add(c);
        if (c->hooks_ & Component::kUpdateHook) lists_[kUpdateList].Add(c);
        if (c->hooks_ & Component::kLateUpdateHook) lists_[kLateList].Add(c);
    }
    starts.Compact();
}

void Scene::RunHook(ComponentList& list, uint8_t hook, void (Component::*fn)()) {
    // Keeps a component that destroys itself in its hook in memory, since hooks_ is read after the
    // hook returns.
    DispatchGuard guard(*this);
    list.Compact();
    // Fixed before the walk: components added by a hook first run in the next pass.
    const size_t count = list.Size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = list.At(i);
        if (!c) continue;
        (c->*fn)();
        // The base hook clears its bit: the component does not override it.
        if (!(c->hooks_ & hook)) list.Remove(c);
    }
}

void Scene::RunFixedUpdate() {
    RunHook(lists_[kFixedList], Component::kFixedUpdateHook, &Component::FixedUpdate);
}
void Scene::RunUpdate() {
    RunHook(lists_[kUpdateList], Component::kUpdateHook, &Component::Update);
}
void Scene::RunLateUpdate() {
    RunHook(lists_[kLateList], Component::kLateUpdateHook, &Component::LateUpdate);
}

void Scene::EndFrame() {
    // FlushDestroyed only fills the graveyard; this guard frees it on leaving, after the lists are
    // compacted.
    DispatchGuard guard(*this);
    FlushDestroyed();
    for (ComponentList& list : lists_) list.Compact();
}

// --- destruction ---

void Scene::MarkDestroyed(Component* c) {
    // activeEnabled_ stays as it is, because the later hook pass reads it to learn whether
    // OnDisable is still owed.
    c->lifetime()->alive = false;
    for (ComponentList& list : lists_) list.Remove(c);
}

void Scene::MarkDestroyed(Node* node) {
    node->lifetime()->alive = false;
    for (auto& c : node->components_) MarkDestroyed(c.get());
    for (Node* child : node->children_) MarkDestroyed(child);
}

void Scene::Detach(Node* node) {
    // Out of the hierarchy at once, keeping its world placement for anyone still reading it.
    if (node->parent_) {
        // Read while the parent is still linked, then stored as local values, which for a root are
        // also the world values.
        const Vec3 position = node->Position();
        const Quat rotation = node->Rotation();
        const Vec3 scale = node->LossyScale();
        Unlink(node->parent_->children_, node);
        node->parent_ = nullptr;
        node->localPosition_ = position;
        node->localRotation_ = rotation;
        node->localScale_ = scale;
        node->MarkSubtreeStale();
    } else {
        Unlink(roots_, node);
    }
}

void Scene::Unlink(std::vector<Node*>& list, const Node* node) {
    // The test comes before the decrement, so the unsigned index stops at 0 without wrapping:
    // three entries are visited as 2, 1, 0, and an empty list not at all.
    for (size_t i = list.size(); i-- > 0;)
        if (list[i] == node) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

void Scene::Destroy(Node* node) {
    // Marking covers the subtree, so destroying a node twice, or a child after its parent, queues
    // nothing more.
    if (!node || node->scene_ != this || node->IsDestroyed()) return;
    MarkDestroyed(node);
    Detach(node);
    doomedNodes_.push_back(node);
}

void Scene::Destroy(Component* c) {
    if (!c || c->IsDestroyed() || !c->node_ || c->node_->scene_ != this) return;
    MarkDestroyed(c);
    doomedComponents_.push_back(c);
}

void Scene::DisableHooks(Node* node) {
    for (size_t i = 0; i < node->components_.size(); ++i) {
        Component* c = node->components_[i].get();
        if (!c->activeEnabled_) continue;
        c->activeEnabled_ = false;
        c->OnDisable();
    }
    for (size_t i = 0; i < node->children_.size(); ++i) DisableHooks(node->children_[i]);
}

void Scene::DestroyHooks(Node* node) {
    for (size_t i = 0; i < node->components_.size(); ++i) {
        FinalHook(node->components_[i].get());
    }
    for (size_t i = 0; i < node->children_.size(); ++i) DestroyHooks(node->children_[i]);
}

void Scene::ComponentHooks(Component* c) {
    if (c->activeEnabled_) {
        c->activeEnabled_ = false;
        c->OnDisable();
    }
    FinalHook(c);
}

void Scene::FinalHook(Component* c) {
    // Lets OnDestroy run at most once; a component that never had Awake gets none.
    if (c->finished_) return;
    c->finished_ = true;
    if (c->awoken_) c->OnDestroy();
}

void Scene::Free(Component* c) {
    componentIndex_.Removed(c);
    // A component may be freed through its node or DestroyNow while still queued; its entry must
    // go, or the next flush would follow a dangling pointer.
    auto doomed = std::find(doomedComponents_.begin(), doomedComponents_.end(), c);
    if (doomed != doomedComponents_.end()) doomedComponents_.erase(doomed);
    auto& list = c->node_->components_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == c) {
            graveyardComponents_.push_back(std::move(*it));
            list.erase(it);
            return;
        }
}

void Scene::Free(Node* node) {
    while (!node->components_.empty()) Free(node->components_.back().get());
    for (Node* child : node->children_) Free(child);
    auto doomed = std::find(doomedNodes_.begin(), doomedNodes_.end(), node);
    if (doomed != doomedNodes_.end()) doomedNodes_.erase(doomed);
    // Swap-remove from the store; the store's order means nothing.
    const size_t index = node->storeIndex_;
    graveyardNodes_.push_back(std::move(nodes_[index]));
    // Freeing index 1 of 5 moves the node at 4 into slot 1 and sets its storeIndex_ to 1. The last
    // node needs no move.
    if (index + 1 != nodes_.size()) {
        nodes_[index] = std::move(nodes_.back());
        nodes_[index]->storeIndex_ = index;
    }
    nodes_.pop_back();
}

void Scene::FlushDestroyed() {
    // Hooks may destroy more; those join the next round.
    std::vector<Node*>& nodes = flushNodes_;
    std::vector<Component*>& components = flushComponents_;
    while (!doomedNodes_.empty() || !doomedComponents_.empty()) {
        // The swap hands the emptied lists to the queues, so hooks can add to them without
        // disturbing the lists being walked.
        nodes.swap(doomedNodes_);
        components.swap(doomedComponents_);
        // Every OnDisable of the round comes before its first OnDestroy, so a disable hook can
        // still reach objects that are going in the same round.
        for (Node* n : nodes) DisableHooks(n);
        for (Component* c : components)
            if (c->activeEnabled_) {
                c->activeEnabled_ = false;
                c->OnDisable();
            }
        for (Node* n : nodes)
            if (n->retirement_ == Node::Retirement::kNone) DestroyHooks(n);
        for (Component* c : components) FinalHook(c);
        // Components first: their nodes may be among the nodes.
        for (Component* c : components) Free(c);
        for (Node* n : nodes) {
            if (n->retirement_ == Node::Retirement::kNone)
                Free(n);
            else
                n->retirement_ = Node::Retirement::kResting;
        }
        nodes.clear();
        components.clear();
    }
}

void Scene::Retire(Node* node) {
    if (!node || node->scene_ != this || node->IsDestroyed()) return;
    // Set before the node is queued: the flush reads this mark to skip the destroy hooks and keep
    // the memory.
    node->retirement_ = Node::Retirement::kRetiring;
    Destroy(node);
}

void Scene::Renew(Node* node) {
    node->Renew();
    // Forced to false so that RefreshActive sees a change and enables the components. Clearing
    // started_ brings Start back, while awoken_ is kept and Awake does not repeat.
    node->activeInHierarchy_ = false;
    for (auto& c : node->components_) {
        c->Renew();
        c->started_ = false;
    }
    for (Node* child : node->children_) Renew(child);
}

bool Scene::Reuse(Node* node, Node* parent) {
    // A node retired since the last flush is still kRetiring and is refused.
    if (!node || node->scene_ != this || !IsResting(node)) return false;
    if (parent && (parent->scene_ != this || parent->IsDestroyed())) return false;
    DispatchGuard guard(*this);
    node->retirement_ = Node::Retirement::kNone;
    Renew(node);
    node->parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(node);
    node->MarkSubtreeStale();
    RefreshActive(node);
    return true;
}

void Scene::DestroyNow(Node* node) {
    if (!node || node->scene_ != this || node->retirement_ != Node::Retirement::kNone) return;
    const bool pending = std::find(doomedNodes_.begin(), doomedNodes_.end(), node) != doomedNodes_.end();
    // Destroyed but not queued means that something else is handling it, such as a doomed ancestor
    // or a running flush.
    if (node->IsDestroyed() && !pending) return;
    DispatchGuard guard(*this);
    if (!pending) {
        MarkDestroyed(node);
        Detach(node);
    } else {
        // A queued node was already marked and detached, so only its entry has to go before the
        // hooks run.
        doomedNodes_.erase(std::find(doomedNodes_.begin(), doomedNodes_.end(), node));
    }
    DisableHooks(node);
    DestroyHooks(node);
    Free(node);
}

void Scene::DestroyNow(Component* c) {
    if (!c || !c->node_ || c->node_->scene_ != this) return;
    const bool pending =
        std::find(doomedComponents_.begin(), doomedComponents_.end(), c) != doomedComponents_.end();
    if (c->IsDestroyed() && !pending) return;
    DispatchGuard guard(*this);
    MarkDestroyed(c);
    ComponentHooks(c);
    Free(c);
}

void Scene::FreeGraveyard() {
    // Destructors may not touch the scene, but keep the lists stable while they run anyway.
    std::vector<std::unique_ptr<Component>> components;
    std::vector<std::unique_ptr<Node>> nodes;
    components.swap(graveyardComponents_);
    nodes.swap(graveyardNodes_);
    // Components go before nodes, so a separately freed component ends before any node in the same
    // batch.
    components.clear();
    nodes.clear();
    // The emptied lists go back with their capacity, so the next frame's frees allocate nothing.
    if (graveyardComponents_.empty()) graveyardComponents_.swap(components);
    if (graveyardNodes_.empty()) graveyardNodes_.swap(nodes);
}

void Scene::Load() {
    // Copied because Destroy edits roots_. The flag is read on roots only, so a marked child still
    // goes with an unmarked root.
    const std::vector<Node*> roots = roots_;
    for (Node* root : roots)
        if (!root->survivesLoad_) Destroy(root);
}

Node* Scene::Instantiate(std::string_view templateName, Node* parent) {
    return templates_.Instantiate(*this, templateName, parent);
}

}  // namespace engine
