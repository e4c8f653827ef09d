/*
 * Lights up an object's mesh and sprite and lets them fade back along a curve. StartFlash passes
 * each renderer to its own start method, which stops the routine still running, attaches a private
 * material if none is attached, sets the colour and starts a FadeRoutine. That routine writes the
 * strength frame by frame and then calls the finish step that puts the renderer back.
 * flashMatAdded tells a restart not to attach twice and the clean-up that there is something to
 * undo. Children get a FlashEffect of their own.
 */
#include "framework/feedback/FlashEffect.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/render/ShaderProperty.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace framework {

namespace {

constexpr float kRemoveAfter = 2.0f;

float FrameDelta(bool unscaledTime) {
    return unscaledTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
}

// t is the time left, so 0.075 s left of 0.3 s gives 1 - 0.25 = 0.75. A zero duration goes
// straight to 1 instead of dividing by zero.
float Progress(float t, float duration) {
    return duration > 0 ? 1 - t / duration : 1.0f;
}

}  // namespace

void FlashEffect::StartFlash(const Settings& s) {
    engine::Node* self = node();
    if (auto* mesh = self->GetComponent<engine::MeshRenderer>()) StartMeshFlash(*mesh, s);
    if (auto* sprite = self->GetComponent<engine::SpriteRenderer>()) {
        if (!s.spriteMaterial) {
            engine::Log::Error("No sprite Material found, need to update fx lib ?");
            return;
        }
        StartSpriteFlash(*sprite, s);
    }
    if (!s.applyToChildren) return;
    // The search below already reaches deeper descendants, so the children must not search again.
    Settings child = s;
    child.applyToChildren = false;
    std::vector<engine::Node*> flashed;
    for (engine::MeshRenderer* r : self->GetComponentsInChildren<engine::MeshRenderer>(false)) {
        engine::Node* n = r->node();
        if (n == self || n->GetComponent<IgnoreFlash>()) continue;
        // StartFlash works on a whole node, so a node listed once for each of several renderers is
        // started a single time.
        bool seen = false;
        for (engine::Node* f : flashed) seen = seen || f == n;
        if (seen) continue;
        flashed.push_back(n);
        FlashEffect* effect = n->GetComponent<FlashEffect>();
        if (!effect) effect = n->AddComponent<FlashEffect>();
        effect->StartFlash(child);
    }
}

engine::RoutineHandle FlashEffect::FadeRoutine(const Settings& s, std::function<bool(float)> setFade,
                                               std::function<void()> finish) {
    float t = s.duration;
    bool fading = true;
    return node()->scene()->Routines().Start(
        [this, s, t, fading, setFade = std::move(setFade),
         finish = std::move(finish)]() mutable -> engine::Wait {
            if (!fading) {
                node()->scene()->Destroy(this);
                return engine::Wait::Done();
            }
            // With 0.3 s and frames of 0.125 s, t runs 0.3, 0.175, 0.05, -0.075: three writes,
            // then finish. A false from setFade means the renderer is gone and ends the fade
            // early.
            if (t >= 0 && setFade(s.curve.Evaluate(Progress(t, s.duration)))) {
                t -= FrameDelta(s.unscaledTime);
                return engine::Wait::NextFrame();
            }
            finish();
            fading = false;
            return engine::Wait::Seconds(kRemoveAfter, s.unscaledTime);
        },
        this);
}

void FlashEffect::StartMeshFlash(engine::MeshRenderer& renderer, const Settings& s) {
    // The old routine would otherwise take the slot away in the middle of the new flash, or remove
    // this component once its wait is over.
    node()->scene()->Routines().Stop(meshRoutine_);
    if (!flashMatAdded) {
        if (!s.material) return;
        // Colour and fade are written to this copy, so other users of the flash material stay
        // unchanged. It goes in last because the later steps find it with back().
        tempFlashMat = std::make_shared<engine::Material>(*s.material);
        renderer.sharedMaterials.push_back(tempFlashMat);
        flashMatAdded = true;
    }
    renderer.sharedMaterials.back()->SetColor(engine::ShaderProperty::kColorFlash, s.color);
    engine::Handle<engine::MeshRenderer> target(&renderer);
    meshRoutine_ = FadeRoutine(
        s,
        [target](float fade) {
            engine::MeshRenderer* r = target.Get();
            if (!r || r->sharedMaterials.empty()) return false;
            r->sharedMaterials.back()->SetFloat(engine::ShaderProperty::kFade, fade);
            return true;
        },
        [this, target] {
            if (engine::MeshRenderer* r = target.Get(); r && flashMatAdded) RemoveFlashSlot(*r);
        });
}

void FlashEffect::StartSpriteFlash(engine::SpriteRenderer& sprite, const Settings& s) {
    node()->scene()->Routines().Stop(spriteRoutine_);
    // The flash colour lives on a material of this sprite's own, so sprites sharing the original
    // do not flash along: a copy of the original when it can flash, else of the flash material.
    if (!flashMatAdded) {
        originalMaterial = sprite.material;
        const bool canFlash =
            sprite.material && sprite.material->properties.Has(engine::ShaderProperty::kFlashColor);
        sprite.material = std::make_shared<engine::Material>(canFlash ? *sprite.material : *s.spriteMaterial);
        flashMatAdded = true;
        // Marks the attached material as the sprite's, which is how OnDestroy chooses between
        // restoring a sprite and dropping a mesh slot.
        flashedSprite_ = &sprite;
    }
    sprite.material->SetColor(engine::ShaderProperty::kFlashColor, s.color);
    engine::Handle<engine::SpriteRenderer> target(&sprite);
    spriteRoutine_ = FadeRoutine(
        s,
        [target](float fade) {
            engine::SpriteRenderer* r = target.Get();
            if (!r) return false;
            // The strength is kept in the property block, not in the material, so RestoreSprite
            // has to remove it separately.
            r->PropertyBlock().SetFloat(engine::ShaderProperty::kFade, fade);
            return true;
        },
        [this] { RestoreSprite(); });
}

void FlashEffect::RestoreSprite() {
    if (engine::SpriteRenderer* r = flashedSprite_.Get(); r && flashMatAdded) {
        r->material = originalMaterial;
        r->PropertyBlock().Remove(engine::ShaderProperty::kFade);
    }
    // Cleared even when the sprite is gone, so that the next flash saves whatever material it then
    // finds.
    originalMaterial.reset();
    flashedSprite_.Reset();
    flashMatAdded = false;
}

void FlashEffect::StopFlash() {
    engine::Scene& scene = *node()->scene();
    scene.Routines().Stop(meshRoutine_);
    scene.Routines().Stop(spriteRoutine_);
}

void FlashEffect::RemoveFlashSlot(engine::MeshRenderer& renderer) {
    auto& slots = renderer.sharedMaterials;
    if (slots.size() >= 2) {
        slots.pop_back();
        flashMatAdded = false;
        tempFlashMat.reset();
    } else if (slots.size() == 1) {
        engine::Log::Warning(
            "You are trying to remove the last material on the meshrenderer! Check that this is intentional");
    } else {
        engine::Log::Error("There are no materials to remove. Please check for bugs!");
    }
}

void FlashEffect::OnDestroy() {
    if (!flashMatAdded) return;
    if (flashedSprite_) {
        RestoreSprite();
        return;
    }
    engine::MeshRenderer* r = node()->GetComponent<engine::MeshRenderer>();
    // The comparison keeps a slot that was added after the flash material from being popped in its
    // place.
    if (r && !r->sharedMaterials.empty() && r->sharedMaterials.back() == tempFlashMat) RemoveFlashSlot(*r);
}

}  // namespace framework
