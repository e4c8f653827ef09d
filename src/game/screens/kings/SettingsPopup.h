#pragma once
// The player's settings, reached from the profile: sound and music each on or off, vibration,
// the interface size, side colours apart for colour blindness, and less motion. Each tap stores
// its setting in the save and takes effect at once.
#include <array>
#include <functional>
#include <string>

#include "engine/scene/Handle.h"
#include "framework/ui/UIElements.h"

namespace engine {
class Button;
class Node;
class Scene;
}  // namespace engine

namespace game {

class SettingsPopup : public framework::UI_Popup {
public:
    enum Row { Sound, Music, Vibration, UiSize, SideColors, ReduceMotion, kRows };

    std::array<engine::Handle<engine::Button>, kRows> buttons;
    engine::Handle<engine::Button> closeButton;

    static void Build(engine::Scene& scene, engine::Node* element);

    void OnEnable() override;
    // What a tap on the row's button does: the next value, stored and applied.
    void Toggle(Row row);
    // The caption the row's button shows for the stored value ("On", "Large", ...).
    static std::string Caption(Row row);

private:
    void Refresh();
};

}  // namespace game
