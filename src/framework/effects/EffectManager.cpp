/*
 * Lends out prepared particle copies by name and takes them back. The template loads the
 * definitions, PreparePool turns them into inactive copies in fxPool, and the static PlayEffect
 * forms resolve the manager, take a copy out and start it. A copy in use is not in fxPool;
 * AddToPool puts it back, and until then it can't be played again. SpawnEffect goes round the pool
 * and instantiates directly.
 */
#include "framework/effects/EffectManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/resources/AssetReader.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"

namespace framework {

namespace {

constexpr const char* kTemplate = "EffectManager";

struct AuthoredEffect {
    PooledEffect::Effect effect;

    void Read(engine::AssetReader& r) {
        r.Field("effectName", effect.effectName);
        r.Field("effectPrefab", effect.effectPrefab);
        r.Optional("lifeTime", effect.lifeTime);
        r.Optional("isPoolObject", effect.isPoolObject);
        r.Optional("poolCount", effect.poolCount);
        // Checked only if the reads before it succeeded. A count of 0 is accepted and simply
        // yields no copies.
        if (r.Ok() && effect.poolCount < 0) r.Fail("poolCount", "must not be below 0");
    }
};

struct AuthoredEffects {
    std::vector<AuthoredEffect> effects;
    void Read(engine::AssetReader& r) { r.Field("effects", effects); }
};

}  // namespace

EffectManager* EffectManager::Ensure() {
    return TemplateSingleton::Ensure(kTemplate);
}

engine::Node* EffectManager::PoolParent() {
    if (!poolParent) poolParent = scene()->CreateNode("EffectsPool");
    return poolParent.Get();
}

// Runs its body once per manager, from Start or from the first Take, whichever comes first. The
// flag is set before the work, so a definition whose template was not found is not tried again
// later.
void EffectManager::PreparePool() {
    if (prepared_) return;
    prepared_ = true;
    engine::Node* parent = PoolParent();
    for (const auto& copy : fxPool)
        if (copy) scene()->Destroy(copy->node());
    fxPool.clear();
    for (const Effect& e : effects) {
        // Such a definition gets no copies here, so it is meant for SpawnEffect; playing it by
        // name finds nothing in the pool.
        if (!e.isPoolObject) continue;
        for (int i = 0; i < e.poolCount; ++i) {
            engine::Node* copy = scene()->Instantiate(e.effectPrefab, parent);
            if (!copy) {
                engine::Log::Error("Could not find effect template " + e.effectPrefab);
                // Further copies of this effect would need the same template, so only this
                // definition is given up and the loop goes on with the next.
                break;
            }
            // The pool finds copies by their name.
            copy->SetName(e.effectName);
            auto* pooled = copy->AddComponent<PooledEffect>();
            pooled->effectType = e;
            copy->SetActive(false);
            fxPool.emplace_back(pooled);
        }
    }
}

const EffectManager::Effect* EffectManager::Find(std::string_view effectName) const {
    for (const Effect& e : effects)
        if (e.effectName == effectName) return &e;
    return nullptr;
}

// Removes the copy from fxPool before handing it out, so two plays can't share one. With a
// poolCount of 3, a fourth play while three are still out logs the error and returns null, and
// Play then shows nothing.
PooledEffect* EffectManager::Take(std::string_view effectName) {
    PreparePool();
    const std::string name(effectName);
    if (!Find(effectName))
        engine::Log::Error("Could not find effect by name : '" + name + "' ,in the pool or pool");
    for (auto it = fxPool.begin(); it != fxPool.end(); ++it) {
        // Read before the erase, which invalidates the iterator. The handle may also be empty if
        // the copy was destroyed while idle; such entries are passed over.
        PooledEffect* copy = it->Get();
        if (copy && copy->node()->Name() == effectName) {
            fxPool.erase(it);
            return copy;
        }
    }
    engine::Log::Error("Effect pool is empty, add more of:" + name);
    return nullptr;
}

// A null rotation, localRotation or parent leaves that property of the copy as it was, so a reused
// copy can still have the rotation of its last play. Without a parent it plays under the pool's
// own node. When startLifetime is false only the particles start, and the caller must pass the
// copy to AddToPool when done.
void EffectManager::Play(std::string_view effectName, engine::Vec3 position, const engine::Quat* rotation,
                         const engine::Vec3* localRotation, engine::Node* parent, bool startLifetime) {
    PooledEffect* copy = Take(effectName);
    if (!copy) return;
    engine::Node* n = copy->node();
    n->SetPosition(position);
    if (rotation) n->SetRotation(*rotation);
    if (localRotation) n->SetLocalRotation(engine::Quat::Euler(*localRotation));
    n->SetActive(true);
    if (parent) n->SetParent(parent, true);
    if (startLifetime)
        copy->Play();
    else
        PooledEffect::PlayParticles(*n);
}

void EffectManager::PlayEffect(std::string_view effectName, engine::Vec3 position) {
    if (EffectManager* m = Ensure()) m->Play(effectName, position, nullptr, nullptr, nullptr, true);
}

void EffectManager::PlayEffect(std::string_view effectName, engine::Vec3 position, engine::Quat rotation,
                               engine::Node* parent) {
    if (EffectManager* m = Ensure()) m->Play(effectName, position, &rotation, nullptr, parent, false);
}

void EffectManager::PlayEffect(std::string_view effectName, engine::Vec3 position, engine::Vec3 localRotation,
                               engine::Node* parent) {
    if (EffectManager* m = Ensure()) m->Play(effectName, position, nullptr, &localRotation, parent, false);
}

// Leaves fxPool and the lifetime alone, so the caller looks after the returned node. An unknown
// name and a template that can't be instantiated end in the same error line and null.
engine::Node* EffectManager::SpawnEffect(std::string_view effectName) {
    EffectManager* m = Ensure();
    if (!m) return nullptr;
    const Effect* e = m->Find(effectName);
    engine::Node* copy = e ? m->scene()->Instantiate(e->effectPrefab) : nullptr;
    if (!copy)
        engine::Log::Error("No effect named:" + std::string(effectName) +
                           ". Doublecheck spelling and references in the EffectManager prefab");
    return copy;
}

void EffectManager::AddToPool(PooledEffect* effect) {
    EffectManager* m = Ensure();
    if (!m || !effect || effect->IsDestroyed()) return;
    // A copy given back twice must not be listed twice, or two later plays would receive the same
    // object.
    for (const auto& idle : m->fxPool)
        if (idle == effect) return;
    m->fxPool.emplace_back(effect);
    effect->node()->SetParent(m->PoolParent(), true);
    effect->node()->SetActive(false);
}

void EffectManager::ToggleEmission(engine::ParticleEmitter* ps) {
    if (ps) ps->emitting = !ps->emitting;
}

void EffectManager::ToggleEmission(engine::ParticleEmitter* ps, bool enabled, bool applyToChildren) {
    if (!ps) return;
    if (!applyToChildren) {
        ps->emitting = enabled;
        return;
    }
    for (engine::ParticleEmitter* e : ps->node()->GetComponentsInChildren<engine::ParticleEmitter>(true))
        e->emitting = enabled;
}

void EffectManager::RegisterTemplate(engine::TemplateLibrary& templates) {
    templates.Register(kTemplate, [](engine::Scene& scene, engine::Node* parent) -> engine::Node* {
        const AuthoredEffects* authored = engine::Resources::Load<AuthoredEffects>(kTemplate);
        if (!authored) return nullptr;
        engine::Node* node = scene.CreateNode("EffectManager", parent);
        auto* m = node->AddComponent<EffectManager>();
        // Only the definitions are filled in here; the copies wait for PreparePool, which needs
        // the complete list.
        for (const AuthoredEffect& e : authored->effects) m->effects.push_back(e.effect);
        return node;
    }, engine::TemplateLibrary::Loads<AuthoredEffects>(kTemplate));
}

}  // namespace framework
