#pragma once
// A bar that hangs above a model in the world and is drawn flat on the screen over the 3D view
// (health and trigger bars): a background and fills laid over each other in order, each a
// fraction of the width from the left. Sizes are world units times the node's scale, so bars zoom
// with the camera and a pop on the node shows.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace engine {

class BarRenderer : public Component {
public:
    struct Fill {
        float amount = 1;
        Color color = Color::White();
    };

    Vec3 offset{0, 1, 0};  // from the node, in world units
    float width = 0.9f;
    float height = 0.14f;
    float border = 0.025f;  // background margin around the fills
    Color background{0.08f, 0.08f, 0.1f, 0.75f};
    std::vector<Fill> fills;
    float alpha = 1;  // multiplies every colour (a fading canvas group)

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
