#include "game/combat/HealthbarCanvas.h"

#include "engine/math/Vec.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace game {
namespace {

// Life bars are wider than a tile's trigger bar; trigger progress is gold, not the green of life.
constexpr float kLifeBarWidth = 1.2f, kLifeBarHeight = 0.16f;
constexpr engine::Color kTriggerColor{1.0f, 0.78f, 0.2f, 1};

}  // namespace

void HealthbarCanvas::Slide::Start(float start, float end) {
    running = true;
    from = start;
    to = end;
    elapsed = 0.0f;
}

float HealthbarCanvas::Slide::Step(float dt) {
    elapsed += dt;
    if (elapsed >= kSlideTime) {
        running = false;
        return to;
    }
    return engine::LerpUnclamped(from, to, elapsed / kSlideTime);
}

HealthbarCanvas* HealthbarCanvas::Build(engine::Scene& scene, engine::Node* parent, Kind kind,
                                        engine::Node* model, float yOffsetFromModel) {
    const bool life = kind == Kind::Life;
    engine::Node* root = scene.CreateNode(life ? "LifeBar" : "TriggerBar", parent);
    engine::Node* drawn = scene.CreateNode("Bar", root);
    auto* renderer = drawn->AddComponent<engine::BarRenderer>();
    // The bar node itself stands at the height.
    renderer->offset = {};
    auto* bar = root->AddComponent<HealthbarCanvas>();
    bar->renderer = renderer;
    bar->model = model;
    bar->yOffsetFromModel = yOffsetFromModel;
    if (life) {
        renderer->width = kLifeBarWidth;
        renderer->height = kLifeBarHeight;
        bar->fillBlue.reset();
    } else {
        bar->fill.color = kTriggerColor;
        bar->startFill = 0.0f;
    }
    return bar;
}

void HealthbarCanvas::Awake() {
    // The bar's creation step runs after its builder's values, so the start value is forced here.
    SetFillOnly(startFill, true, false);
}

void HealthbarCanvas::OnEnable() {
    LateStep(engine::Time::deltaTime());
}

void HealthbarCanvas::LateUpdate() {
    LateStep(engine::Time::deltaTime());
}

void HealthbarCanvas::SetFillOnly(float f, bool force, bool reset) {
    // The value set here is the truth: a main-fill slide still running from an earlier gain must
    // not pull the bar back to where that gain was heading.
    mainSlide_.running = false;
    if (force) {
        redSlide_.running = false;
        fill.fillAmount = f;
        if (fillRed) fillRed->fillAmount = f;
        if (fillBlue) fillBlue->fillAmount = f;
        redIsCaughtUp = true;
        blueIsCaughtUp = true;
        return;
    }
    if (reset) {
        if (fillBlue) fillBlue->fillAmount = 0.0f;
    } else {
        autoHideTimer = autoHideTime * 4.0f;
    }
    if (f < fill.fillAmount) redIsCaughtUp = false;
    if (f > fill.fillAmount) blueIsCaughtUp = false;
    fill.fillAmount = f;
}

void HealthbarCanvas::LateStep(float dt) {
    if (redSlide_.running && fillRed) fillRed->fillAmount = redSlide_.Step(dt);
    if (mainSlide_.running) fill.fillAmount = mainSlide_.Step(dt);

    if (autoHide && healthBar) {
        healthBar->alpha = engine::Clamp01(autoHideTimer);
        autoHideTimer -= 4.0f * dt;
    }

    if (engine::Node* followed = model.Get(); followed && node()) {
        node()->SetPosition(followed->Position() + engine::Vec3::Up() * yOffsetFromModel);
    }

    redUpdateTimer -= dt;
    blueUpdateTimer -= dt;

    if (fillRed && !redIsCaughtUp && redUpdateTimer <= 0.0f) {
        redIsCaughtUp = true;
        redSlide_.Start(fillRed->fillAmount, fill.fillAmount);
    }
    if (fillBlue && !blueIsCaughtUp) {
        blueIsCaughtUp = true;
        const float start = fillBlue->fillAmount;
        const float end = fill.fillAmount;
        fill.fillAmount = start;
        fillBlue->fillAmount = end;
        mainSlide_.Start(start, end);
    }
    Draw();
}

void HealthbarCanvas::Draw() {
    engine::BarRenderer* bar = renderer.Get();
    if (!bar) return;
    bar->fills.clear();
    for (const std::optional<FillImage>& image : {fillBlue, fillRed, std::optional<FillImage>(fill)})
        if (image) bar->fills.push_back({image->fillAmount, image->color});
    bar->alpha = healthBar ? healthBar->alpha : 1.0f;
}

}  // namespace game
