#pragma once
// After a battle that unlocked a king: the new king's portrait and name, a fanfare a second after
// opening, and Collect, which goes back to the menu. The game-over popup opens it with
// CanvasController::Open(Popups::UnlockNewKing) once the king is stored; the king shown is the
// last one of the owned kings, the one just unlocked.
#include <functional>
#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Handle.h"
#include "framework/ui/UIElements.h"

namespace engine {
class Button;
class Image;
class Label;
class Node;
class Scene;
}  // namespace engine

namespace game {

class UnlockKingPopup : public framework::UI_Popup {
public:
    static constexpr float kSoundDelay = 1;
    static constexpr const char* kSound = "LvlUp";

    engine::Handle<engine::Image> portrait;
    engine::Handle<engine::Label> kingName;
    engine::Handle<engine::Button> collectButton;
    // Back to the menu once the popup has closed; the game manager's GoToMenu unless replaced.
    std::function<void()> goToMenu;

    static void Build(engine::Scene& scene, engine::Node* element);

    void OnEnable() override;
    void OnDisable() override;
    void Collect();

    const std::string& ShownKing() const { return shownKing_; }

private:
    std::string shownKing_;
    engine::RoutineHandle sound_;
};

}  // namespace game
