#include "game/combat/HealthbarCanvas.h"

#include "engine/math/Vec.h"
#include "engine/time/Time.h"

namespace game {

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

void HealthbarCanvas::Awake() {
    fill.fillAmount = 1.0f;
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
