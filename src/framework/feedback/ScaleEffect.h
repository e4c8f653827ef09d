#pragma once
// A scale pop on one object: its local scale follows a curve and comes back to its rest scale
// (baseScale). The curve is raised to a power per axis, so an exponent of 3 deepens every dip and
// overshoot of a curve around 1. An optional squash offsets one axis (Y, or X and Z when flipped)
// in time against the others. Added by FeedbackManager on demand; it removes itself 2 s after the
// pop (a new pop within those 2 s keeps it), so it comes and goes with every look at a tile: its
// memory is kept for the next one.
#include "engine/core/KeptBlocks.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vec.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace framework {

class ScaleEffect : public engine::Component, public engine::KeptStorage<ScaleEffect> {
public:
    struct Pop {
        engine::AnimationCurve curve = {};
        float duration = 0.35f;
        engine::Vec3 exponents{1, 1, 1};
        float delay = 0;
        bool unscaledTime = false;
        bool offsetYAxis = false;
        bool flipOffset = false;
        float offsetScale = 1.5f;
        float yScaleMultiplier = 1;
    };

    // The local scale when the component was created; every pop starts from and returns to it.
    engine::Vec3 baseScale = engine::Vec3::One();

    void Awake() override { ResetScale(); }
    void ResetScale();
    // Stops a running pop and, when active and enabled, plays this one along `curve` (in place of
    // pop.curve) from the rest scale.
    void Play(const Pop& pop, const engine::AnimationCurve& curve);
    void Stop();

    // The scale of a pop at normalised time p (0 to 1).
    static engine::Vec3 ScaleAt(const Pop& pop, engine::Vec3 base, float p);

private:
    // The pop's steps, kept with the component: a new pop reuses it.
    class Popping final : public engine::Routine {
    public:
        explicit Popping(ScaleEffect& effect) : effect_(effect) {}
        void Reset(const Pop& pop, const engine::AnimationCurve& curve);
        engine::Wait Resume() override;

    private:
        enum class Phase { Start, Delay, Popping, Rest };
        ScaleEffect& effect_;
        Pop pop_;
        Phase phase_ = Phase::Start;
        float delay_ = 0;
        float t_ = 0;
    };

    Popping popping_{*this};
    engine::RoutineHandle routine_;
};

}  // namespace framework
