#pragma once
// Particle effects by name, served from a pool of prepared copies so that playing one makes no
// object. The definitions say which template, how many copies and how long a played copy lives.
// A missing manager is made from the template "EffectManager" (definitions from
// "EffectManager.json"); a second one removes itself. The pool is prepared before the first
// frame, or on first use if that comes sooner.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateLibrary.h"
#include "framework/effects/PooledEffect.h"
#include "framework/feedback/TemplateSingleton.h"

namespace framework {

class EffectManager : public TemplateSingleton<EffectManager> {
public:
    using Effect = PooledEffect::Effect;

    std::vector<Effect> effects;
    // The idle copies.
    std::vector<engine::Handle<PooledEffect>> fxPool;
    // Parent of the idle copies; made as "EffectsPool" when missing.
    engine::Handle<engine::Node> poolParent;

    // The position-only form also starts the copy's lifetime; the others leave it in use until
    // it is given back.
    static void PlayEffect(std::string_view effectName, engine::Vec3 position);
    static void PlayEffect(std::string_view effectName, engine::Vec3 position, engine::Quat rotation,
                           engine::Node* parent = nullptr);
    static void PlayEffect(std::string_view effectName, engine::Vec3 position, engine::Vec3 localRotation,
                           engine::Node* parent = nullptr);
    // A fresh copy outside the pool; null (with an error line) for an unknown name.
    static engine::Node* SpawnEffect(std::string_view effectName);
    static void AddToPool(PooledEffect* effect);
    static void ToggleEmission(engine::ParticleEmitter* ps);
    static void ToggleEmission(engine::ParticleEmitter* ps, bool enabled, bool applyToChildren = false);

    void Start() override { PreparePool(); }

    static void RegisterTemplate(engine::TemplateLibrary& templates);

private:
    static EffectManager* Ensure();
    void PreparePool();
    PooledEffect* Take(std::string_view effectName);
    const Effect* Find(std::string_view effectName) const;
    engine::Node* PoolParent();
    void Play(std::string_view effectName, engine::Vec3 position, const engine::Quat* rotation,
              const engine::Vec3* localRotation, engine::Node* parent, bool startLifetime);

    bool prepared_ = false;
};

}  // namespace framework
