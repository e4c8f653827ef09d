#pragma once
// The game's one way of removing scene objects. There are no authoring tools in the running game,
// so "immediate" destruction is the engine's deferred one: the object is gone for every later
// check at once and freed at the end of the frame.
#include <functional>

namespace engine {
class Component;
class Node;
}  // namespace engine

namespace framework {

struct EditorActions {
    // Null objects are ignored.
    static void DestroyImmidiate(engine::Node* object);
    static void DestroyImmidiate(engine::Component* object);
    static void DelayedEditorDestroy(engine::Node* object);
    static void DelayedEditorDestroy(engine::Component* object);
    // Calls the callback at once (if set).
    static void DelayedEditorAction(const std::function<void()>& callback);
};

}  // namespace framework
