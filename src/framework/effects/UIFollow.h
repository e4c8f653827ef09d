#pragma once
// Keeps a UI element at the pointer: its anchored position follows the pointer across its own
// rectangle, the pointer measured in viewport fractions (0 to 1) of the screen.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"

namespace framework {

class UIFollow : public engine::Component {
public:
    // Kept for authored set-ups; the element follows the pointer whatever they say.
    bool followMouse = true;
    engine::Handle<engine::Node> followTarget;
    // The nearest canvas above the element, found before the first frame.
    engine::Handle<engine::Canvas> parentCanvas;

    void Start() override;
    void Update() override;
};

}  // namespace framework
