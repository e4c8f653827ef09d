#pragma once
// One button of the bottom bar, driven by an animator with the states "Selected", "Normal" and
// "Disabled": a selected button stands raised and bright, an unselected one sits back, a locked
// one is grey behind a padlock. Without an animator only the state changes.
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Animator;
class Button;
class Image;
class Label;
class Node;
}  // namespace engine

namespace game {

class BottomBarButton : public engine::Component {
public:
    enum class ButtonState : int { Locked = 0, Selected = 1, Unselected = 2 };

    engine::Handle<engine::Node> notification;  // may be absent
    ButtonState btnState = ButtonState::Unselected;

    // The look's parts, set by the bar that builds the button.
    engine::Handle<engine::Image> background;
    engine::Handle<engine::Image> icon;
    engine::Handle<engine::Label> caption;
    engine::Handle<engine::Node> lockIcon;

    void SetSelected(bool force);
    void SetUnselected(bool force);
    void SetLocked(bool force);

    engine::Animator* animator();
    engine::Button* button();
    bool NotificationShown() const;

    void Update() override;
    void OnDestroy() override;
    // The background's colour now (a locked button is the darkest).
    engine::Color BackgroundColor() const;

private:
    void Enter(ButtonState state, const char* animState, bool force);
    void ShowLook(float t);

    engine::Handle<engine::Animator> animator_;
    bool animatorLooked_ = false;
    // The look the transition started from and the one it goes to (0 locked, 1 selected, 2 normal).
    ButtonState from_ = ButtonState::Unselected;
    float lastT_ = -1;
};

}  // namespace game
