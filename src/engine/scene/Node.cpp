/*
 * Works out a node's cached world transform, moves the node within the hierarchy and passes
 * activation changes and new components on to the scene. A move only marks the subtree stale; the
 * next read recomputes a node from its parent, going up as far as the stale part reaches.
 * SetParent and the world setters turn world values into the parent's space. Calls that hand over
 * to the scene's activation code hold a Scene::DispatchGuard while they do.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransformWatcher.h"

namespace engine {

namespace {

// A zero scale has no inverse; answering 0 keeps infinities and NaN out of the local values, and
// the collapsed axis becomes 0.
float SafeInverse(float v) {
    return v != 0 ? 1.0f / v : 0.0f;
}
Vec3 InverseScale(Vec3 s) {
    return {SafeInverse(s.x), SafeInverse(s.y), SafeInverse(s.z)};
}

}  // namespace

const Node::WorldTransform& Node::WorldOf(const Node* node) {
    static const WorldTransform kIdentity;
    return node ? node->World() : kIdentity;
}

const Node::WorldTransform& Node::Recompute() const {
    const WorldTransform& p = WorldOf(parent_);
    // When only the rotation is stale, the cached position and scale are kept. Otherwise, a parent
    // at x = 10 with scale 2 and no rotation puts local x = 3 at 10 + 2 * 3 = 16.
    if (!positionKept_) {
        world_.position = p.position + p.rotation * Vec3::Scale(p.scale, localPosition_);
        world_.scale = Vec3::Scale(p.scale, localScale_);
    }
    world_.rotation = p.rotation * localRotation_;
    worldStale_ = false;
    positionKept_ = false;
    return world_;
}

void Node::MarkSubtreeStale() {
    worldStale_ = true;
    positionKept_ = false;
    if (watcher_) watcher_->OnWorldStale(*this, watchTag_);
    // A fully stale child already has a stale subtree and is skipped, so its watcher is not told
    // again until a read refreshes it. One stale in rotation only is visited to drop its kept
    // position.
    for (Node* child : children_)
        if (!child->worldStale_ || child->positionKept_) child->MarkSubtreeStale();
}

Node::Node(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

Node::~Node() = default;

void Node::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (IsDestroyed()) return;
    Scene::DispatchGuard guard(*scene_);
    scene_->RefreshActive(this);
}

void Node::DontDestroyOnLoad() {
    Node* root = this;
    while (root->parent_) root = root->parent_;
    root->survivesLoad_ = true;
}

// Asks the current root, so reparenting can change the answer.
bool Node::SurvivesLoad() const {
    const Node* root = this;
    while (root->parent_) root = root->parent_;
    return root->survivesLoad_;
}

void Node::SetPosition(Vec3 world) {
    if (!parent_) {
        SetLocalPosition(world);
        return;
    }
    const WorldTransform& p = WorldOf(parent_);
    // Undoes Recompute's steps in reverse: world x = 16 under an unrotated parent at 10 with scale
    // 2 gives (16 - 10) / 2 = 3.
    SetLocalPosition(Vec3::Scale(InverseScale(p.scale), p.rotation.Inverse() * (world - p.position)));
}

void Node::SetRotation(Quat world) {
    // Normalized so that rounding in the product does not build up over repeated calls.
    SetLocalRotation(parent_ ? (WorldOf(parent_).rotation.Inverse() * world).Normalized() : world);
}

Vec3 Node::TransformPoint(Vec3 local) const {
    const WorldTransform& w = World();
    return w.position + w.rotation * Vec3::Scale(w.scale, local);
}

Vec3 Node::InverseTransformPoint(Vec3 world) const {
    const WorldTransform& w = World();
    return Vec3::Scale(InverseScale(w.scale), w.rotation.Inverse() * (world - w.position));
}

bool Node::IsChildOf(const Node* ancestor) const {
    for (const Node* n = this; n; n = n->parent_)
        if (n == ancestor) return true;
    return false;
}

void Node::SetParent(Node* parent, bool keepWorld) {
    if (parent == parent_ || IsDestroyed()) return;
    // A cycle would make the walks up the parent chain endless.
    if (parent && parent->IsChildOf(this)) {
        Log::Error("Node.SetParent: cannot parent a node to itself or its descendant: " + name_);
        return;
    }
    if (parent && (parent->scene_ != scene_ || parent->IsDestroyed())) {
        Log::Error("Node.SetParent: the parent is destroyed or in another scene: " + name_);
        return;
    }
    // Copied because World returns a reference to the cache, and read before the links change,
    // while it still answers for the old parent.
    const WorldTransform world = World();
    Scene::Unlink(parent_ ? parent_->children_ : scene_->roots_, this);
    parent_ = parent;
    (parent ? parent->children_ : scene_->roots_).push_back(this);
    MarkSubtreeStale();
    if (keepWorld) {
        // A null parent gives the identity, so the world values become the local ones. The fields
        // are written directly, as the subtree is already marked stale.
        const WorldTransform& p = WorldOf(parent);
        localPosition_ =
            Vec3::Scale(InverseScale(p.scale), p.rotation.Inverse() * (world.position - p.position));
        localRotation_ = (p.rotation.Inverse() * world.rotation).Normalized();
        localScale_ = Vec3::Scale(InverseScale(p.scale), world.scale);
    }
    Scene::DispatchGuard guard(*scene_);
    // The new parent may be active where the old one was not, or the reverse.
    scene_->RefreshActive(this);
}

Node* Node::Child(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

int Node::SiblingIndex() const {
    const std::vector<Node*>& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void Node::SetSiblingIndex(int index) {
    std::vector<Node*>& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    const int last = static_cast<int>(list.size());
    // The index counts places after the node is taken out: index 1 for A in A, B, C gives B, A, C.
    // SetAsLastSibling relies on the clamp, its 1 << 30 becoming 2 here.
    const int at = index < 0 ? 0 : (index > last ? last : index);
    list.insert(list.begin() + at, this);
}

// Takes the first child that matches each piece and never goes back: for "a/b", if the first "a"
// has no "b", a second "a" is not tried. An empty path gives null, not this node.
Node* Node::FindChild(std::string_view path) const {
    const Node* at = this;
    while (at && !path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view piece = path.substr(0, slash);
        const Node* next = nullptr;
        for (Node* child : at->children_)
            if (child->name_ == piece) {
                next = child;
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return at == this ? nullptr : const_cast<Node*>(at);
}

bool Node::SendMessage(std::string_view message) {
    if (IsDestroyed()) return false;
    Scene::DispatchGuard guard(*scene_);
    bool handled = false;
    // Index loop: handlers may add components.
    for (size_t i = 0; i < components_.size(); ++i) {
        // The pointer stays good if components_ grows, since each component is allocated on its
        // own.
        Component* c = components_[i].get();
        if (c->IsDestroyed()) continue;
        if (message == "Awake" && !c->awoken_) {
            // Activate is left for an active node with no build in progress; otherwise only the
            // creation step runs, without enabling.
            if (activeInHierarchy_ && scene_->buildDepth_ == 0) {
                scene_->Activate(c);
            } else {
                // Set before the call, so an "Awake" message sent from inside Awake does not run
                // it again.
                c->awoken_ = true;
                c->Awake();
            }
            handled = true;
        }
        // Checked again because Awake may have destroyed the component. "Awake" itself is also
        // offered to HandleMessage.
        if (!c->IsDestroyed() && c->HandleMessage(message)) handled = true;
    }
    return handled;
}

ComponentIndex& Node::Index() const {
    return scene_->componentIndex_;
}

void Node::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->node_ = this;
    components_.push_back(std::move(component));
    // Indexed before activation, so a lookup made from the component's own hooks can already find
    // it.
    scene_->componentIndex_.Added(c);
    if (IsDestroyed()) {
        // On a destroyed node the component is owned but dead from the start: handles to it read
        // null and it is not activated.
        c->lifetime()->alive = false;
        return;
    }
    Scene::DispatchGuard guard(*scene_);
    scene_->Activate(c);
}

}  // namespace engine
