/*
 * Plays a scale pop as a small state machine stepped by the scene's routines. Play stops the old
 * pop, puts the node back to baseScale and resets the one Popping object, whose Resume then walks
 * through its phases. Each scale is worked out by ScaleAt from baseScale, not from the current
 * scale, so a pop cut short does not distort the next.
 */
#include "framework/feedback/ScaleEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Transcendental.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace framework {

namespace {

constexpr float kRemoveAfter = 2.0f;

// A curve dipping below 0 would give no real power: it counts as 0.
float Power(float value, float exponent) {
    return engine::Pow(std::max(value, 0.0f), exponent);
}

}  // namespace

void ScaleEffect::ResetScale() {
    baseScale = node()->LocalScale();
}

// A curve value of 1.2 with exponent 3 scales that axis by 1.728, and 0.8 by 0.512.
engine::Vec3 ScaleEffect::ScaleAt(const Pop& pop, engine::Vec3 base, float p) {
    const float c = pop.curve.Evaluate(p);
    const engine::Vec3 m = pop.exponents;
    engine::Vec3 s{base.x * Power(c, m.x), base.y * Power(c, m.y), base.z * Power(c, m.z)};
    if (!pop.offsetYAxis) return s;
    // Eased time for the offset axis: at p = 0.75 and offsetScale 1.5, q = 1 - 0.125 = 0.875, so
    // it runs ahead. At p = 0 and p = 1 both times agree.
    const float q = 1 - engine::Pow(std::max(1 - p, 0.0f), pop.offsetScale);
    const float g = pop.curve.Evaluate(q);
    const float y = pop.yScaleMultiplier;
    if (pop.flipOffset) {
        s.x = base.x * Power(g, m.x * y);
        s.z = base.z * Power(g, m.z * y);
    } else {
        s.y = base.y * Power(g, m.y * y);
    }
    return s;
}

void ScaleEffect::Stop() {
    node()->scene()->Routines().Stop(routine_);
}

void ScaleEffect::Play(const Pop& pop, const engine::AnimationCurve& curve) {
    Stop();
    if (!IsActiveAndEnabled()) return;
    node()->SetLocalScale(baseScale);
    popping_.Reset(pop, curve);
    routine_ = node()->scene()->Routines().Start(popping_, this);
}

void ScaleEffect::Popping::Reset(const Pop& pop, const engine::AnimationCurve& curve) {
    // The curve's keys are shared, not copied.
    pop_ = pop;
    pop_.curve = curve;
    phase_ = Phase::Start;
    delay_ = pop.delay;
    t_ = pop.duration;
}

engine::Wait ScaleEffect::Popping::Resume() {
    engine::Node* self = effect_.node();
    const float dt = pop_.unscaledTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
    // Phases that need no wait run on into the next, so a pop without delay starts within the same
    // call.
    for (;;) {
        switch (phase_) {
            case Phase::Start:
                // The object holds the curve's first scale while the delay runs.
                self->SetLocalScale(ScaleAt(pop_, effect_.baseScale, 0));
                phase_ = Phase::Delay;
                break;
            case Phase::Delay:
                if (delay_ > 0) {
                    delay_ -= dt;
                    return engine::Wait::NextFrame();
                }
                phase_ = Phase::Popping;
                break;
            case Phase::Popping:
                if (t_ >= 0) {
                    const float p = pop_.duration > 0 ? 1 - t_ / pop_.duration : 1.0f;
                    self->SetLocalScale(ScaleAt(pop_, effect_.baseScale, p));
                    t_ -= dt;
                    return engine::Wait::NextFrame();
                }
                // The last sampled frame may fall short of p = 1 and the curve may end elsewhere,
                // so the rest scale is set exactly.
                self->SetLocalScale(effect_.baseScale);
                phase_ = Phase::Rest;
                return engine::Wait::Seconds(kRemoveAfter, pop_.unscaledTime);
            case Phase::Rest:
                self->scene()->Destroy(&effect_);
                return engine::Wait::Done();
        }
    }
}

}  // namespace framework
