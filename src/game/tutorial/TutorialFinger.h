#pragma once
// The pointing hand of a hint: it presses down and lifts again on real time, so it keeps moving
// while the game is frozen for card placement. It moves its own node inside the finger's rectangle,
// which the overlay places.
#include "engine/scene/Component.h"

namespace game {

class TutorialFinger : public engine::Component {
public:
    float depth = 22;     // canvas units of one press
    float period = 1.2f;  // seconds per press

    void Update() override;
};

}  // namespace game
