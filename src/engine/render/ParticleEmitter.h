#pragma once
// Simple particles: bursts (a death puff, a hit spark) and an optional steady rate, simulated in
// world space on game time (or real time) and drawn as camera-facing quads, or as a tumbling mesh
// (a struck unit thrown away) when `mesh` is set, one instanced call per emitter. Its random draws come from
// its own generator, so effects never shift the gameplay sequence.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {

class ParticleEmitter : public Component {
public:
    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 0.2f;
        Vec3 axis{0, 1, 0};  // the tumble of mesh particles
    };

    float startLifetime = 0.7f;
    float lifetimeJitter = 0.3f;  // fraction of startLifetime a particle may live less
    float startSpeedMin = 1.5f;
    float startSpeedMax = 4.0f;
    float startSizeMin = 0.12f;
    float startSizeMax = 0.28f;
    float endSizeScale = 0.3f;  // size at the end of life relative to the start
    float upwardBias = 0.8f;    // added to the random direction before it is normalised
    float drag = 1.5f;          // per second
    Vec3 gravity{0, -6, 0};
    Vec3 spawnRadius{0.2f, 0.1f, 0.2f};
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};
    float emissionRate = 0;  // particles per second while emitting
    bool emitting = false;
    int burstOnEnable = 0;  // particles emitted each time it becomes enabled
    int maxParticles = 512;
    bool unscaledTime = false;
    // Particle shader; none uses the renderer's default (a soft dot, alpha blended). With a mesh,
    // any mesh shader (a unit's material).
    std::shared_ptr<Material> material;
    std::shared_ptr<Mesh> mesh;
    float tumbleSpeed = 360;  // degrees per second, mesh particles
    // Emitters that burst `count` particles at this one's place whenever it emits (a dust puff
    // with a thrown figure). A sub-emitter must not list this emitter back.
    struct SubEmitter {
        Handle<ParticleEmitter> emitter;
        int count = 1;
    };
    std::vector<SubEmitter> subEmitters;

    void Emit(int count);
    void Clear() { particles_.clear(); }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    bool IsAlive() const { return emitting || !particles_.empty(); }
    const std::vector<Particle>& Particles() const { return particles_; }
    Color ColorAt(const Particle& p) const;
    float SizeAt(const Particle& p) const;
    Quat RotationAt(const Particle& p) const;
    void Seed(uint64_t seed) { rng_ = seed ? seed : 1; }

    // One step of dt seconds (Update calls it with the frame delta of its clock).
    void Simulate(float dt);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    float Next01();
    std::vector<Particle> particles_;
    float rateCarry_ = 0;
    uint64_t rng_ = 0x9E3779B97F4A7C15ull;
};

}  // namespace engine
