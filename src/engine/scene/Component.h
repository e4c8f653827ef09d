#pragma once
// A behaviour attached to a node. The scene calls the lifecycle hooks:
//   Awake       once, when added to a node that is active in the hierarchy (else on its first
//               activation);
//   OnEnable    each time it becomes active and enabled (always after Awake);
//   Start       once, at the beginning of the first frame after it was first enabled, before any
//               of its per-frame hooks;
//   FixedUpdate every physics step; Update every frame; LateUpdate after every Update;
//   OnDisable   when it stops being active and enabled, also just before destruction;
//   OnDestroy   when it is destroyed, if Awake ran.
// Components added during a frame start on the next one. A component that does not override
// FixedUpdate, Update or LateUpdate is dropped from that list after the first call, so idle
// components cost nothing per frame (an override must therefore not call the base hook).
#include <cstdint>
#include <string_view>

#include "engine/scene/Object.h"

namespace engine {

class Collider;
class Node;
class Scene;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    Node* node() const { return node_; }
    Scene* scene() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, created and on a node that is active in the hierarchy.
    bool IsActiveAndEnabled() const { return activeEnabled_ && !IsDestroyed(); }

    // Full type name for log lines ("game.Grid"); override to name a type differently.
    virtual std::string_view TypeName() const;
    std::string_view TypeNameWithoutNamespace() const;

    // By-name message (Node::SendMessage). Returns whether this component handled it.
    virtual bool HandleMessage(std::string_view /*message*/) { return false; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() { hooks_ &= ~kFixedUpdateHook; }
    virtual void Update() { hooks_ &= ~kUpdateHook; }
    virtual void LateUpdate() { hooks_ &= ~kLateUpdateHook; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

    bool Awoken() const { return awoken_; }
    bool Started() const { return started_; }

private:
    friend class Node;
    friend class Scene;
    friend class ComponentList;

    static constexpr uint8_t kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4;
    // Index of this component in each of the scene's lists (start, fixed, update, late); -1 if absent.
    static constexpr int kLists = 4;

    Node* node_ = nullptr;
    int32_t slots_[kLists] = {-1, -1, -1, -1};
    uint8_t hooks_ = kFixedUpdateHook | kUpdateHook | kLateUpdateHook;
    bool enabled_ = true;
    bool activeEnabled_ = false;
    bool awoken_ = false;
    bool awakePending_ = false;
    bool started_ = false;
    bool finished_ = false;  // OnDestroy has had its turn
};

}  // namespace engine
