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

engine::Vec3 ScaleEffect::ScaleAt(const Pop& pop, engine::Vec3 base, float p) {
    const float c = pop.curve.Evaluate(p);
    const engine::Vec3 m = pop.exponents;
    engine::Vec3 s{base.x * Power(c, m.x), base.y * Power(c, m.y), base.z * Power(c, m.z)};
    if (!pop.offsetYAxis) return s;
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

void ScaleEffect::Play(const Pop& pop) {
    Stop();
    if (!IsActiveAndEnabled()) return;
    engine::Node* self = node();
    self->SetLocalScale(baseScale);
    enum class Phase { Start, Delay, Popping, Rest };
    Phase phase = Phase::Start;
    float delay = pop.delay, t = pop.duration;
    routine_ = self->scene()->Routines().Start(
        [this, self, pop, phase, delay, t]() mutable -> engine::Wait {
            const float dt = pop.unscaledTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
            for (;;) {
                switch (phase) {
                    case Phase::Start:
                        self->SetLocalScale(ScaleAt(pop, baseScale, 0));
                        phase = Phase::Delay;
                        break;
                    case Phase::Delay:
                        if (delay > 0) {
                            delay -= dt;
                            return engine::Wait::NextFrame();
                        }
                        phase = Phase::Popping;
                        break;
                    case Phase::Popping:
                        if (t >= 0) {
                            const float p = pop.duration > 0 ? 1 - t / pop.duration : 1.0f;
                            self->SetLocalScale(ScaleAt(pop, baseScale, p));
                            t -= dt;
                            return engine::Wait::NextFrame();
                        }
                        self->SetLocalScale(baseScale);
                        phase = Phase::Rest;
                        return engine::Wait::Seconds(kRemoveAfter, pop.unscaledTime);
                    case Phase::Rest:
                        self->scene()->Destroy(this);
                        return engine::Wait::Done();
                }
            }
        },
        this);
}

}  // namespace framework
