#pragma once
// One profile picture in the profile settings: pressed, it becomes the player's picture and the
// popup moves the selection marker to it.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Button;
class Image;
class Node;
class Scene;
}  // namespace engine

namespace game {

class ProfilePicElement : public engine::Component {
public:
    static constexpr float kSize = 130;
    static constexpr float kScaleDuration = 0.35f;

    engine::Handle<engine::Image> selection;
    engine::Handle<engine::Image> pic;
    engine::Handle<engine::Button> button;
    int idx = 0;

    // An element under `parent` (inactive), with its widgets.
    static ProfilePicElement* Create(engine::Scene& scene, engine::Node* parent);

    void SetUpProfilePic(int index);
    void ClickedProfilePic();

    bool IsSelected() const;
};

}  // namespace game
