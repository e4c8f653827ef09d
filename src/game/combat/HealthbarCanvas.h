#pragma once
// A small bar above a model: the trigger progress of a tile or the lives of a king. The main fill
// shows the value; the red fill trails behind a loss and slides down to it; the blue fill jumps
// ahead to a gain and the main fill grows into it. Everything goes through SetFillOnly.
// A BarRenderer on the bar's first child draws the fills, red and blue behind the main fill; a bar
// faces the camera by being drawn flat on the screen.
#include <optional>

#include "engine/math/Color.h"
#include "engine/render/BarRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Node.h"

namespace engine {
class Scene;
}

namespace game {

class HealthbarCanvas : public engine::Component {
public:
    // Seconds a catch-up slide takes, on game time.
    static constexpr float kSlideTime = 0.5f;

    // A tile's trigger progress (starts empty; a gain shows ahead in blue) or a king's lives
    // (starts full; it only falls, so no blue fill).
    enum class Kind { Trigger, Life };

    // One bar image: its fill amount, 0 to 1, and its colour.
    struct FillImage {
        float fillAmount = 1.0f;
        engine::Color color = engine::Color::White();
    };
    // Opacity of the bar, faded by autoHide.
    struct CanvasGroup {
        float alpha = 1.0f;
    };

    float yOffsetFromModel = 0.0f;
    // What the bar follows; none leaves it where it stands.
    engine::Handle<engine::Node> model;
    FillImage fill{1.0f, engine::Color{0.35f, 0.85f, 0.35f, 1}};
    std::optional<FillImage> fillRed = FillImage{1.0f, engine::Color{0.9f, 0.2f, 0.2f, 1}};
    std::optional<FillImage> fillBlue = FillImage{1.0f, engine::Color{0.35f, 0.6f, 1.0f, 1}};
    // Draws the fills; none leaves the bar undrawn.
    engine::Handle<engine::BarRenderer> renderer;
    std::optional<CanvasGroup> healthBar;
    bool autoHide = false;
    float autoHideTime = 0.0f;
    float autoHideTimer = 0.0f;
    bool redIsCaughtUp = true;
    bool blueIsCaughtUp = true;
    float redUpdateTimer = 0.0f;
    float blueUpdateTimer = 0.0f;
    // Every fill is forced to it at creation.
    float startFill = 1.0f;

    // force: every fill becomes f at once. reset: the gain regrows from 0 (a fired tile's bar).
    void SetFillOnly(float f, bool force, bool reset);
    float Fill() const { return fill.fillAmount; }

    // The one way a template gives a tile or unit its bar: a "TriggerBar" or "LifeBar" node under
    // `parent` that follows `model` at `yOffsetFromModel`, drawn by its first child, the node a
    // look pops. Call it inside the template's build scope.
    static HealthbarCanvas* Build(engine::Scene& scene, engine::Node* parent, Kind kind, engine::Node* model,
                                  float yOffsetFromModel);

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

    // The after-all-updates step, dt in game seconds: fading, following, timers and catch-up
    // slides.
    void LateStep(float dt);

    bool IsSliding() const { return redSlide_.running || mainSlide_.running; }

private:
    struct Slide {
        bool running = false;
        float from = 0.0f;
        float to = 0.0f;
        float elapsed = 0.0f;

        void Start(float start, float end);
        // Advances by dt and answers the value to show.
        float Step(float dt);
    };

    void Draw();

    Slide redSlide_;
    Slide mainSlide_;
};

}  // namespace game
