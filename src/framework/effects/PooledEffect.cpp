/*
 * Plays a pooled effect by restarting its particle emitters and, with a lifetime above 0, starting
 * a two-step routine that first waits and then hands the copy to EffectManager.
 */
#include "framework/effects/PooledEffect.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "framework/effects/EffectManager.h"

namespace framework {

void PooledEffect::PlayParticles(engine::Node& node) {
    for (engine::ParticleEmitter* e : node.GetComponentsInChildren<engine::ParticleEmitter>(true)) {
        e->Clear();
        e->emitting = e->emissionRate > 0;
        if (e->burstOnEnable > 0) e->Emit(e->burstOnEnable);
    }
}

void PooledEffect::Play() {
    engine::RoutineScheduler& routines = node()->scene()->Routines();
    // A replay before the lifetime is over must drop the old countdown, or it would return the
    // copy to the pool in the middle of the new run.
    routines.Stop(countdown_);
    if (effectType.lifeTime > 0) {
        bool waited = false;
        countdown_ = routines.Start(
            [this, waited, lifeTime = effectType.lifeTime]() mutable -> engine::Wait {
                if (!waited) {
                    waited = true;
                    return engine::Wait::Seconds(lifeTime);
                }
                ReturnToPool();
                return engine::Wait::Done();
            },
            this);
    }
    PlayParticles(*node());
}

void PooledEffect::ReturnToPool() {
    EffectManager::AddToPool(this);
}

}  // namespace framework
