/*
 * Runs a particle effect: Update picks the time step, and Simulate emits by rate, moves and ages
 * the particles and drops the expired ones. Emit creates particles around the node's position and
 * sets off the sub-emitters there. Colour, size and rotation are not stored per step but worked
 * out from a particle's age when asked for.
 */
#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderWorld.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace engine {

float ParticleEmitter::Next01() {
    // xorshift64*: cheap and private to the effect.
    rng_ ^= rng_ >> 12;
    rng_ ^= rng_ << 25;
    rng_ ^= rng_ >> 27;
    // The top 24 bits, as many as a float holds exactly, give a value from 0 up to but not
    // including 1.
    return static_cast<float>((rng_ * 2685821657736338717ull) >> 40) / static_cast<float>(1 << 24);
}

void ParticleEmitter::Emit(int count) {
    const Vec3 origin = node()->Position();
    // Simulate passes 0 on steps that owe no whole particle; without this test the sub-emitters
    // would fire on those too.
    if (count > 0)
        for (const SubEmitter& sub : subEmitters)
            if (ParticleEmitter* e = sub.emitter.Get(); e && e != this) {
                e->node()->SetPosition(origin);
                e->Emit(sub.count);
            }
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        Vec3 dir{Next01() * 2 - 1, Next01() * 2 - 1, Next01() * 2 - 1};
        dir = (dir.Normalized() + Vec3{0, upwardBias, 0}).Normalized();
        Particle p;
        p.position = origin + Vec3{(Next01() * 2 - 1) * spawnRadius.x, (Next01() * 2 - 1) * spawnRadius.y,
                                   (Next01() * 2 - 1) * spawnRadius.z};
        p.velocity = dir * (startSpeedMin + (startSpeedMax - startSpeedMin) * Next01());
        // Jitter only shortens: a lifetime of 2 with jitter 0.5 ends up between 1 and 2. The floor
        // keeps age / lifetime from dividing by zero.
        p.lifetime = std::max(0.01f, startLifetime * (1 - lifetimeJitter * Next01()));
        p.size = startSizeMin + (startSizeMax - startSizeMin) * Next01();
        p.axis = Vec3{Next01() * 2 - 1, Next01() * 2 - 1, Next01() * 2 - 1}.Normalized();
        if (p.axis.SqrLength() == 0) p.axis = Vec3::Right();
        particles_.push_back(p);
    }
}

Color ParticleEmitter::ColorAt(const Particle& p) const {
    return Color::Lerp(startColor, endColor, p.age / p.lifetime);
}

float ParticleEmitter::SizeAt(const Particle& p) const {
    // Size 2 with endSizeScale 0.5 is 1.5 at half the lifetime.
    return p.size * LerpUnclamped(1.0f, endSizeScale, Clamp01(p.age / p.lifetime));
}

Quat ParticleEmitter::RotationAt(const Particle& p) const {
    return Quat::AngleAxis(tumbleSpeed * p.age, p.axis);
}

void ParticleEmitter::Simulate(float dt) {
    if (dt <= 0) return;
    if (emitting && emissionRate > 0) {
        // The fraction carries over: at rate 10 and dt 0.016 each step adds 0.16, so the seventh
        // reaches 1.12, emits one and keeps 0.12.
        rateCarry_ += emissionRate * dt;
        const int n = static_cast<int>(rateCarry_);
        rateCarry_ -= static_cast<float>(n);
        Emit(n);
    }
    // Drag 2 over 0.1 seconds keeps 0.8 of the velocity; the clamp stops a long step from
    // reversing it.
    const float keep = std::max(0.0f, 1 - drag * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
}

void ParticleEmitter::OnEnable() {
    scene()->System<RenderWorld>().particles.Add(this);
    if (burstOnEnable > 0) Emit(burstOnEnable);
}

void ParticleEmitter::OnDisable() {
    scene()->System<RenderWorld>().particles.Remove(this);
}

void ParticleEmitter::Update() {
    Simulate(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

}  // namespace engine
