#pragma once
// One prepared copy of an effect in the effect manager's pool: idle (inactive, under the pool's
// parent) or in use. With a lifetime it goes back to the pool by itself after that many seconds
// of game time.
#include <string>

#include "engine/render/ParticleEmitter.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace framework {

class PooledEffect : public engine::Component {
public:
    struct Effect {
        std::string effectName;
        // The template the copies are made from.
        std::string effectPrefab;
        // Above 0: a played copy returns to the pool after this many seconds.
        float lifeTime = 0;
        bool isPoolObject = true;
        int poolCount = 1;
    };

    Effect effectType;

    void Play();
    void ReturnToPool();

    // Restarts every emitter on the node and below it.
    static void PlayParticles(engine::Node& node);

private:
    engine::RoutineHandle countdown_;
};

}  // namespace framework
