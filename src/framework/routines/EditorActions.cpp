/*
 * Passes removal requests for nodes and components on to the object's scene, skipping null objects
 * and ones already destroyed.
 */
#include "framework/routines/EditorActions.h"

#include "engine/scene/Scene.h"

namespace framework {

void EditorActions::DestroyImmidiate(engine::Node* object) {
    DelayedEditorDestroy(object);
}
void EditorActions::DestroyImmidiate(engine::Component* object) {
    DelayedEditorDestroy(object);
}

void EditorActions::DelayedEditorDestroy(engine::Node* object) {
    if (object && !object->IsDestroyed()) object->scene()->Destroy(object);
}
void EditorActions::DelayedEditorDestroy(engine::Component* object) {
    // Unlike the node overload, this one tests the scene too, so a component without one is left
    // alone.
    if (object && !object->IsDestroyed() && object->scene()) object->scene()->Destroy(object);
}

void EditorActions::DelayedEditorAction(const std::function<void()>& callback) {
    if (callback) callback();
}

}  // namespace framework
