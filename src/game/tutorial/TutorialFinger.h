#pragma once
// The pointing hand of a hint, moving on real time so it keeps going while the game is frozen for
// card placement. With no travel it presses down and lifts again in place; with a travel it shows
// a drag: it presses, carries a card along the travel, lets go and fades, and starts again. It
// moves its own node inside the finger's rectangle, which the overlay places.
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Image;
class Node;
}  // namespace engine

namespace game {

class TutorialFinger : public engine::Component {
public:
    float depth = 22;         // canvas units of one press
    float period = 1.2f;      // seconds per press
    float dragPeriod = 2.4f;  // seconds per drag, the fade included
    // Canvas units from the press to the drop; zero presses in place.
    engine::Vec2 travel{0, 0};
    engine::Handle<engine::Image> hand;
    // The card the hand carries during a drag.
    engine::Handle<engine::Node> carried;

    struct Pose {
        engine::Vec2 offset;
        float scale = 1;
        float alpha = 1;
        bool pressed = false;
    };
    // The hand at `phase` (0 to 1) of one stroke.
    static Pose At(float phase, engine::Vec2 travel, float depth);

    void OnEnable() override;
    void Update() override;
};

}  // namespace game
