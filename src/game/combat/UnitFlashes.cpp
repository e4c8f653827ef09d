/*
 * Keeps one entry per renderer with a running hit flash and writes its flash amount into the
 * renderer's property block. Start adds or rewinds an entry, writes its first value at once and
 * sees that the stepping routine runs. From then on StepAll advances the entries by unscaled time,
 * while Apply both writes the value and tells whether the entry stays.
 */
#include "game/combat/UnitFlashes.h"

#include <algorithm>

#include "engine/render/MeshRenderer.h"
#include "engine/render/ShaderProperty.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "framework/services/Feedback.h"

namespace game {

void UnitFlashes::Start(engine::MeshRenderer& renderer, float duration) {
    auto it = std::find_if(flashes_.begin(), flashes_.end(),
                           [&](const Flash& f) { return f.renderer.Get() == &renderer; });
    if (it == flashes_.end()) it = flashes_.insert(flashes_.end(), Flash{engine::Handle(&renderer)});
    it->elapsed = 0;
    it->duration = duration;
    if (!Apply(*it)) flashes_.erase(it);
    if (!scene_.Routines().IsRunning(routine_))
        routine_ = scene_.Routines().Start([this] { return StepAll(); });
}

bool UnitFlashes::Apply(const Flash& flash) {
    engine::MeshRenderer* r = flash.renderer.Get();
    if (!r) return false;
    // A duration of zero or less counts as finished: the curve's value at 1 is written once and
    // Start drops the entry.
    const float t = flash.duration > 0 ? std::min(flash.elapsed / flash.duration, 1.0f) : 1.0f;
    // In place: a copy of the block out and back in would allocate on every step.
    r->PropertyBlock().SetFloat(engine::ShaderProperty::kFlashAmount,
                                framework::Feedback::Current().DefaultFlashCurve().Evaluate(t));
    return t < 1;
}

engine::Wait UnitFlashes::StepAll() {
    const float dt = engine::Time::unscaledDeltaTime();
    // The step that reaches t = 1 still writes the end of the curve before the entry goes.
    std::erase_if(flashes_, [dt](Flash& f) {
        f.elapsed += dt;
        return !Apply(f);
    });
    return engine::Wait::NextFrame();
}

}  // namespace game
