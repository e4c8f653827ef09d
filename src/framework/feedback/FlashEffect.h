#pragma once
// A flash on one object: its mesh lights up through one extra overlay material slot (a copy of
// the flash material) and its sprite through a copy of the sprite flash material, the strength
// following a curve, then fades back. Added by FeedbackManager on demand; it removes its slot
// when the flash ends and itself 2 s later (a new flash within those 2 s keeps it).
#include <functional>
#include <memory>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace framework {

// Marks an object whose renderers a flash of a parent leaves alone.
class IgnoreFlash : public engine::Component {};

class FlashEffect : public engine::Component {
public:
    struct Settings {
        engine::AnimationCurve curve;
        std::shared_ptr<engine::Material> material;
        engine::Color color = engine::Color::White();
        float duration = 0.3f;
        bool applyToChildren = false;
        bool unscaledTime = false;
        // What a sprite is flashed with; none: sprites do not flash.
        std::shared_ptr<engine::Material> spriteMaterial;
    };

    // The flash material is attached to this object's mesh renderer now.
    bool flashMatAdded = false;
    // The copy of the flash material made for this object.
    std::shared_ptr<engine::Material> tempFlashMat;
    // The sprite's material before the flash replaced it.
    std::shared_ptr<engine::Material> originalMaterial;

    // Restarts the flash on this object's renderers (and, with applyToChildren, on those of its
    // active descendants not marked IgnoreFlash).
    void StartFlash(const Settings& settings);
    // Ends the running flash at once; the slot stays until RemoveFlashSlot.
    void StopFlash();
    // Drops the renderer's last material slot, if it has one to spare.
    void RemoveFlashSlot(engine::MeshRenderer& renderer);

    // A flash cut short by destruction takes its slot and material along.
    void OnDestroy() override;

private:
    void StartMeshFlash(engine::MeshRenderer& renderer, const Settings& s);
    void StartSpriteFlash(engine::SpriteRenderer& sprite, const Settings& s);
    void RestoreSprite();
    // Writes the curve each frame until the flash ends (or the renderer is gone), then finishes
    // and removes this component 2 s later.
    engine::RoutineHandle FadeRoutine(const Settings& s, std::function<bool(float)> setFade,
                                      std::function<void()> finish);

    engine::RoutineHandle meshRoutine_;
    engine::RoutineHandle spriteRoutine_;
    engine::Handle<engine::SpriteRenderer> flashedSprite_;
};

}  // namespace framework
