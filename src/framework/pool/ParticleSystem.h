#pragma once
// Stand-in for a particle emitter until the renderer draws particles: it keeps the state the
// game's effects query (playing, emitting) and lets the particles of a stopped emission die out
// over their lifetime on game time, so "still playing" means what it will mean once drawn.
#include "engine/scene/Component.h"

namespace framework {

class ParticleSystem : public engine::Component {
public:
    // Starts when its node becomes active, as authored effects do.
    bool playOnAwake = true;
    // Seconds a particle lives: how long the system keeps playing after emission stops.
    float startLifetime = 1.0f;

    void Play();
    // Stops emitting; live particles die out over startLifetime.
    void Stop() { SetEmissionEnabled(false); }
    void SetEmissionEnabled(bool enabled);
    bool emissionEnabled() const { return emissionEnabled_; }
    bool isPlaying() const { return playing_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool playing_ = false;
    bool emissionEnabled_ = true;
    float dieOut_ = 0;
};

}  // namespace framework
