/*
 * Runs a countdown in Update only while emission is off; Play and every emission change refill it
 * from startLifetime, and playing_ drops once it reaches zero.
 */
#include "framework/pool/ParticleSystem.h"

#include "engine/time/Time.h"

namespace framework {

void ParticleSystem::Play() {
    playing_ = true;
    dieOut_ = startLifetime;
}

void ParticleSystem::SetEmissionEnabled(bool enabled) {
    emissionEnabled_ = enabled;
    dieOut_ = startLifetime;
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    playing_ = false;
}

void ParticleSystem::Update() {
    if (!playing_ || emissionEnabled_) return;
    dieOut_ -= engine::Time::deltaTime();
    if (dieOut_ <= 0) playing_ = false;
}

}  // namespace framework
