#pragma once
// "Leave the game?" with Yes and No, in front of every screen. Yes asks the front end to end the
// game (engine::App); No, or the back action again, puts the question away. It stands on a layer
// of its own rather than among the controller's popups: opening one of those closes the popup
// open under it, and in a battle that is the card placement or the wave banner, which must stay.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Button;
class Node;
class Scene;
}  // namespace engine

namespace game {

class LeaveGamePopup : public engine::Component {
public:
    static constexpr const char* kName = "LeaveGame";
    static constexpr const char* kQuestion = "Leave the game?";

    engine::Handle<engine::Node> dialog;
    engine::Handle<engine::Button> yesButton;
    engine::Handle<engine::Button> noButton;

    // The layer under the canvas root (a screen layer builder); the question starts hidden.
    static void Build(engine::Scene& scene, engine::Node* root);
    // The one on the current controller's canvas; null when there is none.
    static LeaveGamePopup* Find();

    void Show();
    void Hide();
    bool IsShown() const;
};

}  // namespace game
