// Interfaces first: bodies follow.
#include "engine/scene/Scene.h"
#include "engine/scene/TypeName.h"

namespace engine {

Scene* Component::scene() const {
    // Null until Attach has given the component a node.
    return node_ ? node_->scene() : nullptr;
}
void Component::SetEnabled(bool enabled) {
    // Stores the flag only; no enable or disable hook runs from here.
    enabled_ = enabled;
}
std::string_view Component::TypeName() const {
    // The object is polymorphic, so typeid yields the most derived class even when called through
    // a Component pointer.
    return TypeNameOf(typeid(*this));
}
std::string_view Component::TypeNameWithoutNamespace() const {
    return WithoutNamespace(TypeName());
}

Node::Node(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}
Node::~Node() = default;
void Node::SetActive(bool active) {
    activeSelf_ = active;
}
void Node::DontDestroyOnLoad() {
    survivesLoad_ = true;
}
bool Node::SurvivesLoad() const {
    return survivesLoad_;
}
Vec3 Node::Position() const {
    // The stored local value is returned without combining it with a parent, so it matches what
    // SetPosition last stored. Rotation and scale work alike.
    return localPosition_;
}
void Node::SetPosition(Vec3 world) {
    localPosition_ = world;
}
Quat Node::Rotation() const {
    return localRotation_;
}
void Node::SetRotation(Quat world) {
    localRotation_ = world;
}
Vec3 Node::LossyScale() const {
    return localScale_;
}
Vec3 Node::TransformPoint(Vec3 local) const {
    // Local and world space coincide here: (1, 2, 3) comes back as (1, 2, 3), and
    // InverseTransformPoint mirrors that.
    return local;
}
Vec3 Node::InverseTransformPoint(Vec3 world) const {
    return world;
}
void Node::SetParent(Node* parent, bool) {
    parent_ = parent;
}
Node* Node::Child(int) const {
    return nullptr;
}
int Node::SiblingIndex() const {
    return 0;
}
void Node::SetSiblingIndex(int) {}
Node* Node::FindChild(std::string_view) const {
    return nullptr;
}
bool Node::IsChildOf(const Node*) const {
    return false;
}
bool Node::SendMessage(std::string_view) {
    return false;
}
void Node::Attach(std::unique_ptr<Component> component) {
    // Set before the move, which leaves the pointer null. The node owns the component from here
    // on, and no hook is called.
    component->node_ = this;
    components_.push_back(std::move(component));
}

namespace {
// Internal to this source file, and null until a Scene is constructed or MakeCurrent is called.
Scene* current = nullptr;
}
Scene::Scene() {
    if (!current) current = this;
}
Scene::~Scene() {
    // Cleared only by the scene that is current, so ending another one leaves Current() unchanged.
    if (current == this) current = nullptr;
}
Scene* Scene::Current() {
    return current;
}
void Scene::MakeCurrent() {
    current = this;
}
Node* Scene::CreateNode(std::string name, Node* parent) {
    nodes_.push_back(std::unique_ptr<Node>(new Node(*this, std::move(name))));
    // The raw pointer stays valid as nodes_ grows, since the vector moves the owning pointers and
    // not the nodes.
    Node* n = nodes_.back().get();
    if (parent) {
        n->parent_ = parent;
        parent->children_.push_back(n);
    } else {
        roots_.push_back(n);
    }
    return n;
}
Node* Scene::Find(std::string_view) const {
    return nullptr;
}
void Scene::Destroy(Node*) {}
void Scene::Destroy(Component*) {}
void Scene::DestroyNow(Node*) {}
void Scene::DestroyNow(Component*) {}
void Scene::Load() {}
Node* Scene::Instantiate(std::string_view templateName, Node* parent) {
    // Null for an unknown name or an entry with an empty factory; otherwise whatever the factory
    // returns.
    return templates_.Instantiate(*this, templateName, parent);
}
Scene::BuildScope::BuildScope(Scene& scene) : scene_(scene) {
    // Scopes only count their nesting here; their end releases no waiting components.
    ++scene_.buildDepth_;
}
Scene::BuildScope::~BuildScope() {
    --scene_.buildDepth_;
}
Scene::DispatchGuard::DispatchGuard(Scene& scene) : scene_(scene) {
    ++scene_.dispatchDepth_;
}
Scene::DispatchGuard::~DispatchGuard() {
    --scene_.dispatchDepth_;
}
void Scene::RunStarts() {}
void Scene::RunFixedUpdate() {}
void Scene::RunUpdate() {}
void Scene::RunLateUpdate() {}
void Scene::EndFrame() {}

RoutineScheduler::RoutineScheduler() = default;
RoutineScheduler::~RoutineScheduler() = default;
RoutineHandle RoutineScheduler::Start(std::unique_ptr<Routine>, const Object*) {
    // The routine passed in is not kept: it is destroyed with the parameter, and the caller gets a
    // default handle.
    return {};
}
RoutineHandle RoutineScheduler::Start(std::function<Wait()>, const Object*) {
    return {};
}
void RoutineScheduler::Stop(RoutineHandle) {}
void RoutineScheduler::StopAll() {}
void RoutineScheduler::StopOwnedBy(const Object*) {}
bool RoutineScheduler::IsRunning(RoutineHandle) const {
    return false;
}
void RoutineScheduler::ResumeEndOfFrame() {}
void RoutineScheduler::ResumePhysicsStep() {}

}  // namespace engine
