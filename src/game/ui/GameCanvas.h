#pragma once
// The game's one canvas: every panel, overlay and popup of the canvas controller's enumerations
// (panels at the back, popups in front), the floating texts, the touch blocker and the fade image
// over them, and the event system that takes the pointers. Screens register a builder per member;
// a member without one gets a bare element of its family, so the flow can open it and nothing
// shows.
#include <functional>

#include "game/ui/CanvasController.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace game {

// Fills an element's node: inactive, named after its member, a RectTransform stretched over the
// canvas. The builder adds the element component (a UI_Panel, UI_Popup or UI_Overlay) and widgets.
using ScreenBuilder = std::function<void(engine::Scene&, engine::Node* element)>;

class GameScreens {
public:
    static void Register(CanvasPanels panel, ScreenBuilder builder);
    static void Register(CanvasPopups popup, ScreenBuilder builder);
    static void Register(CanvasOverlays overlay, ScreenBuilder builder);
    // Nodes of their own in front of the popups (hint overlays): the builder gets the canvas root.
    static void RegisterLayer(ScreenBuilder builder);
    static void Clear();

    static const ScreenBuilder* Find(CanvasPanels panel);
    static const ScreenBuilder* Find(CanvasPopups popup);
    static const ScreenBuilder* Find(CanvasOverlays overlay);
};

// Every screen the game has (one line per screen); front ends and whole-game tests call it once.
void RegisterGameScreens();

class GameCanvas {
public:
    // The canvas node is named "Canvas" and survives scene loads with its controller.
    static CanvasController* Build(engine::Scene& scene);
};

}  // namespace game
