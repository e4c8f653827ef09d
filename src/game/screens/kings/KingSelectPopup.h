#pragma once
// Before a battle, a player who owns several kings picks the one to play with; the opponent's
// king is shown beside the choice. One button per owned king, made from the hidden template when
// first needed and kept for later openings.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Handle.h"
#include "framework/ui/UIElements.h"

namespace engine {
class Image;
class Node;
class Scene;
}  // namespace engine

namespace game {

class KingSelectButton;

class KingSelectPopup : public framework::UI_Popup {
public:
    engine::Handle<KingSelectButton> kingButtonTemplate;
    std::vector<engine::Handle<KingSelectButton>> kingButtons;
    engine::Handle<engine::Image> opponentKingIcon;
    // Starts the battle once the choice is stored; the game manager's StartGame unless replaced.
    std::function<void()> startGame;

    // Fills the popup's element node with the dialog and this component.
    static void Build(engine::Scene& scene, engine::Node* element);

    void OnEnable() override;
    void SelectedKing(const std::string& kingId);

    // The kings of the active buttons, top first.
    std::vector<std::string> ShownKings() const;
    // The king the player plays with (stored; a button press changes it).
    static std::string SelectedKingId();
    // Catalogue kings the player does not own (they get no button).
    static std::vector<std::string> LockedKings();
    KingSelectButton* ButtonFor(const std::string& kingId) const;
};

}  // namespace game
