#pragma once
// A battle-like view built straight from the models, for the window before the game flow drives
// it, for screenshots and for the render benchmark: the island in the sea, the board (from the
// "Board" template when the content has it), the king with its turning sight cone, buildings on
// cells, both sides' units walking and striking around the ring, boats coming in, arrows in the
// air, bars over the tiles and the king, a death burst, and a line of text at the top.
#include <cstdint>

namespace engine {
class Camera;
class Scene;
}  // namespace engine

namespace game::models {

struct DioramaOptions {
    int units = 80;  // split between the two sides
    float cameraSize = 10.5f;
    bool hud = true;  // the text line and the currency row
    uint64_t seed = 7;
};

class Diorama {
public:
    // Builds the view into the scene and answers its camera.
    static engine::Camera* Build(engine::Scene& scene, const DioramaOptions& options = {});
    // The hud's layout follows a 720 x 1280 portrait screen, scaled to fit.
    static float HudScale(int width, int height);
    // Where the hud's title line is drawn (screen pixels, y up), for tests that look for it.
    static float TitleCentreY(int width, int height) {
        return static_cast<float>(height) - 70.0f * HudScale(width, height);
    }
    static const char* TitleText() { return "Wave <color=#FFD54A>3</color> / 8"; }
};

}  // namespace game::models
