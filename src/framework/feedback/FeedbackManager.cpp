/*
 * Plays flashes, scale pops, time-scale effects and camera shakes. Flashes and pops need a manager
 * from Ensure and an active target, then find or add an effect component on that target and let it
 * run. Hit stop and slow motion share the time scale: either one stops both routines before
 * starting its own, and timeEffectRunning_ records that the scale may be away from 1. The manager
 * is built from a registered template that reads the authored asset, and Service offers the same
 * effects through the Feedback interface.
 */
#include "framework/feedback/FeedbackManager.h"

#include <span>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ShaderProperty.h"
#include "engine/resources/AssetReader.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "framework/feedback/CameraShaker.h"
#include "framework/feedback/FlashEffect.h"

namespace framework {

namespace {

constexpr const char* kTemplate = "FeedbackManager";
// Above 0, so game time still creeps forward in a hit stop: 0.1 real seconds advance it by 0.005.
constexpr float kHitStopTimeScale = 0.05f;

constexpr engine::EnumName<FlashMaterial> kFlashMaterials[] = {
    {"Additive", FlashMaterial::Additive},
    {"AlphaBlend", FlashMaterial::AlphaBlend},
    {"AdditiveRim", FlashMaterial::AdditiveRim},
    {"AlphaBlenRim", FlashMaterial::AlphaBlenRim},
};

// Gate for the flash and scale calls: with a null target, or one inactive in the hierarchy, they
// return without doing anything.
bool Usable(const engine::Node* target) {
    return target && target->ActiveInHierarchy();
}

// A preset as "FeedbackManager.json" writes it: the material by its kind.
struct AuthoredFlash {
    std::string name;
    engine::AnimationCurve flashAnimation;
    FlashMaterial flashMaterial = FlashMaterial::Additive;
    engine::Color flashColor = engine::Color::White();
    float duration = 0.3f;
    bool applyToChildren = false;

    void Read(engine::AssetReader& r) {
        r.Field("name", name);
        r.Field("flashAnimation", flashAnimation);
        r.Optional("flashMaterial", flashMaterial);
        r.Optional("flashColor", flashColor);
        r.Optional("duration", duration);
        r.Optional("applyToChildren", applyToChildren);
        // The negated comparison refuses NaN as well as 0 and negative values. It is tested only
        // while the reader is still fine, so an earlier error is not followed by this one.
        if (r.Ok() && !(duration > 0)) r.Fail("duration", "must be above 0");
    }
};

struct AuthoredFeedback {
    engine::AnimationCurve defaultFlashCurve;
    std::vector<AuthoredFlash> customFlashSetups;
    engine::AnimationCurve scaleIn, scaleInBounce, scaleInWobbly, bounce, bounceHard, bounceSoft,
        bounceWobbly, scaleOut, slowmotionEaseIn, slowmotionEaseOut;

    void Read(engine::AssetReader& r) {
        r.Field("defaultFlashCurve", defaultFlashCurve);
        r.Optional("customFlashSetups", customFlashSetups);
        r.Field("scaleIn", scaleIn);
        r.Field("scaleInBounce", scaleInBounce);
        r.Field("scaleInWobbly", scaleInWobbly);
        r.Field("bounce", bounce);
        r.Field("bounceHard", bounceHard);
        r.Field("bounceSoft", bounceSoft);
        r.Field("bounceWobbly", bounceWobbly);
        r.Field("scaleOut", scaleOut);
        r.Field("slowmotionEaseIn", slowmotionEaseIn);
        r.Field("slowmotionEaseOut", slowmotionEaseOut);
    }
};

// Each call creates a new material, so the plain and rim variants of one shader can hold different
// _Rim values.
std::shared_ptr<engine::Material> FlashOverlay(engine::ShaderKind shader, const char* name, bool rim) {
    auto m = engine::Material::Create(shader, name);
    m->SetColor(engine::ShaderProperty::kColorFlash, engine::Color::White());
    m->SetFloat(engine::ShaderProperty::kFade, 0);
    // Read by a rim-light overlay; the plain overlays light the whole surface.
    m->SetFloat("_Rim", rim ? 1.0f : 0.0f);
    return m;
}

class FeedbackService : public Feedback {
public:
    void Flash(const FlashRequest& r) override {
        // A preset name wins: the request's own material, colour, duration and flags are then
        // ignored.
        if (!r.customFlash.empty())
            FeedbackManager::Flash(r.target, r.customFlash);
        else
            FeedbackManager::Flash(r.target, r.material, r.color, r.duration, r.applyToChildren,
                                   r.unscaledTime);
    }
    void Scale(const ScaleRequest& r) override {
        if (r.offsetYAxis)
            FeedbackManager::ScaleOffsetYAxis(r.target, r.animation, r.duration, r.strength, r.delay,
                                              r.flipOffset, r.offsetScale, r.yScaleMultiplier,
                                              r.unscaledTime);
        else
            FeedbackManager::Scale(r.target, r.animation, r.duration, r.strength, r.delay, r.unscaledTime);
    }
    void HitStop(float duration, float delay) override { FeedbackManager::HitStop(duration, delay); }
    void SlowMotion(float easeInTime, float duration, float easeOutTime, float timeScale) override {
        FeedbackManager::SlowMotion(easeInTime, duration, easeOutTime, timeScale);
    }
    const engine::AnimationCurve& DefaultFlashCurve() override {
        return FeedbackManager::DefaultFlashCurve();
    }
};

}  // namespace

std::span<const engine::EnumName<FlashMaterial>> EnumNames(FlashMaterial) {
    return kFlashMaterials;
}

// Callers check the result for null, since the template builder gives no node when its asset can't
// be loaded.
FeedbackManager* FeedbackManager::Ensure() {
    return TemplateSingleton::Ensure(kTemplate);
}

const engine::AnimationCurve& FeedbackManager::DefaultFlashCurve() {
    // The function returns a reference, so without a manager it needs an object that outlives the
    // call; this empty curve serves as one.
    static const engine::AnimationCurve none;
    const FeedbackManager* m = Ensure();
    return m ? m->defaultFlashCurve : none;
}

void FeedbackManager::OnDestroy() {
    // Without this, a manager destroyed in the middle of a hit stop or slow motion could leave the
    // game running at the slowed scale.
    if (timeEffectRunning_) engine::Time::SetTimeScale(1);
    TemplateSingleton::OnDestroy();
}

namespace {

// By enumeration value, in the order of the enumeration.
constexpr std::shared_ptr<engine::Material> FeedbackManager::*kFlashMaterialFields[] = {
    &FeedbackManager::additiveFlashMaterial, &FeedbackManager::alphaBlendedFlashMaterial,
    &FeedbackManager::additiveRimFlashMaterial, &FeedbackManager::alphaBlendedRimFlashMaterial};
// A new animation needs its entry at the same position as its enumeration value; one added past
// the end of this table would make Pick log the error and return scaleIn.
constexpr engine::AnimationCurve FeedbackManager::*kScaleCurveFields[] = {
    &FeedbackManager::scaleIn,      &FeedbackManager::scaleInBounce, &FeedbackManager::scaleInWobbly,
    &FeedbackManager::bounce,       &FeedbackManager::bounceHard,    &FeedbackManager::bounceSoft,
    &FeedbackManager::bounceWobbly, &FeedbackManager::scaleOut};

// The field for an enumeration value; the first one, with the error line, for a value outside it.
template <class T, size_t N>
const T& Pick(const FeedbackManager& m, T FeedbackManager::*const (&fields)[N], int value,
              const char* error) {
    // With the four flash materials, value 3 picks alphaBlendedRimFlashMaterial, while 4 or -1
    // logs the error and yields additiveFlashMaterial.
    if (value >= 0 && static_cast<size_t>(value) < N) return m.*fields[value];
    engine::Log::Error(error);
    return m.*fields[0];
}

}  // namespace

const std::shared_ptr<engine::Material>& FeedbackManager::GetFlashMaterial(FlashMaterial kind) const {
    return Pick(*this, kFlashMaterialFields, static_cast<int>(kind),
                "No material of that type found, using default additive");
}

const engine::AnimationCurve& FeedbackManager::GetScaleCurve(ScaleAnimations anim) const {
    return Pick(*this, kScaleCurveFields, static_cast<int>(anim),
                "No Scale animation found, check that feedback Manager is setup properly");
}

// --- flashes ---

void FeedbackManager::StartFlash(engine::Node* target, const engine::AnimationCurve& curve,
                                 const std::shared_ptr<engine::Material>& material, engine::Color color,
                                 float duration, bool applyToChildren, bool unscaledTime) {
    // Callers must have passed Ensure and Usable first, since neither the manager nor the target
    // is checked again here.
    FeedbackManager* m = Instance();
    FlashEffect* effect = target->GetComponent<FlashEffect>();
    if (!effect) effect = target->AddComponent<FlashEffect>();
    effect->StartFlash(
        {curve, material, color, duration, applyToChildren, unscaledTime, m->spriteFlashMaterial});
}

void FeedbackManager::Flash(engine::Node* target) {
    Flash(target, engine::Color::White());
}

void FeedbackManager::Flash(engine::Node* target, engine::Color color) {
    FeedbackManager* m = Ensure();
    if (!m || !Usable(target)) return;
    StartFlash(target, m->defaultFlashCurve, m->additiveFlashMaterial, color, 0.3f, false, false);
}

void FeedbackManager::Flash(engine::Node* target, float duration, bool applyToChildren, bool unscaledTime) {
    Flash(target, FlashMaterial::Additive, std::nullopt, duration, applyToChildren, unscaledTime);
}

void FeedbackManager::Flash(engine::Node* target, FlashMaterial flashMat, std::optional<engine::Color> color,
                            float duration, bool applyToChildren, bool unscaledTime) {
    FeedbackManager* m = Ensure();
    if (!m || !Usable(target)) return;
    StartFlash(target, m->defaultFlashCurve, m->GetFlashMaterial(flashMat),
               color.value_or(engine::Color::White()), duration, applyToChildren, unscaledTime);
}

void FeedbackManager::Flash(engine::Node* target, std::string_view customFlashName) {
    FeedbackManager* m = Ensure();
    if (!m || !Usable(target)) return;
    const CustomFlash* found = nullptr;
    // The loop has no early exit, so among presets of the same name the last one wins. An unknown
    // name passes null on, and the overload for presets logs the error.
    for (const CustomFlash& c : m->customFlashSetups)
        if (c.name == customFlashName) found = &c;
    Flash(target, found);
}

void FeedbackManager::Flash(engine::Node* target, const CustomFlash* customFlash) {
    FeedbackManager* m = Ensure();
    if (!m || !Usable(target)) return;
    if (!customFlash) {
        engine::Log::Error("Can't find custom flash");
        return;
    }
    // A preset holds no choice of clock, so its flash runs on scaled time; one without a material
    // takes the additive overlay.
    StartFlash(target, customFlash->flashAnimation,
               customFlash->flashMaterial ? customFlash->flashMaterial : m->additiveFlashMaterial,
               customFlash->flashColor, customFlash->duration, customFlash->applyToChildren, false);
}

void FeedbackManager::StopFlash(engine::Node* target) {
    if (!Ensure() || !Usable(target)) return;
    FlashEffect* effect = target->GetComponent<FlashEffect>();
    if (!effect) return;
    // The order matters: the flash is stopped, then the overlay slot is taken off the mesh while
    // the effect can still tell whether it added one, and only then is the component destroyed.
    effect->StopFlash();
    if (auto* mesh = target->GetComponent<engine::MeshRenderer>(); mesh && effect->flashMatAdded)
        effect->RemoveFlashSlot(*mesh);
    target->scene()->Destroy(effect);
}

// --- scale pops ---

void FeedbackManager::StartScale(engine::Node* target, ScaleAnimations scaleAnim, ScaleEffect::Pop pop) {
    FeedbackManager* m = Ensure();
    if (!m || !Usable(target)) return;
    ScaleEffect* effect = target->GetComponent<ScaleEffect>();
    // A component left by an earlier pop is used again, so repeated pops don't pile up several
    // ScaleEffects on one target.
    if (!effect) effect = target->AddComponent<ScaleEffect>();
    effect->Play(pop, m->GetScaleCurve(scaleAnim));
}

void FeedbackManager::Scale(engine::Node* target, float duration, float scaleMultiplier, bool unscaledTime) {
    // The single multiplier becomes the same exponent on each axis: 0.5 gives (0.5, 0.5, 0.5).
    StartScale(target, ScaleAnimations::Bounce,
               {.duration = duration,
                .exponents = engine::Vec3::One() * scaleMultiplier,
                .unscaledTime = unscaledTime});
}

void FeedbackManager::Scale(engine::Node* target, ScaleAnimations scaleAnim, float duration,
                            float scaleMultiplier, float scaleDelay, bool unscaledTime) {
    StartScale(target, scaleAnim,
               {.duration = duration,
                .exponents = engine::Vec3::One() * scaleMultiplier,
                .delay = scaleDelay,
                .unscaledTime = unscaledTime});
}

void FeedbackManager::Scale(engine::Node* target, ScaleAnimations scaleAnim, float duration,
                            engine::Vec3 scaleMultiplier) {
    StartScale(target, scaleAnim, {.duration = duration, .exponents = scaleMultiplier});
}

void FeedbackManager::ScaleOffsetYAxis(engine::Node* target, ScaleAnimations scaleAnim, float duration,
                                       float scaleMultiplier, bool flipOffset, float offsetScale,
                                       float yScaleMultiplier, bool unscaledTime) {
    ScaleOffsetYAxis(target, scaleAnim, duration, scaleMultiplier, 0.0f, flipOffset, offsetScale,
                     yScaleMultiplier, unscaledTime);
}

void FeedbackManager::ScaleOffsetYAxis(engine::Node* target, ScaleAnimations scaleAnim, float duration,
                                       float scaleMultiplier, float scaleDelay, bool flipOffset,
                                       float offsetScale, float yScaleMultiplier, bool unscaledTime) {
    StartScale(target, scaleAnim,
               {.duration = duration,
                .exponents = engine::Vec3::One() * scaleMultiplier,
                .delay = scaleDelay,
                .unscaledTime = unscaledTime,
                .offsetYAxis = true,
                .flipOffset = flipOffset,
                .offsetScale = offsetScale,
                .yScaleMultiplier = yScaleMultiplier});
}

// --- time effects ---

void FeedbackManager::StopTimeEffects() {
    // Stops the routines but leaves the time scale and timeEffectRunning_ untouched, because the
    // effect about to start takes over from there. A caller that starts nothing afterwards could
    // leave the game slowed, with no routine left to restore it.
    engine::RoutineScheduler& routines = scene()->Routines();
    routines.Stop(hitStopRoutine);
    routines.Stop(slowmotionRoutine);
}

void FeedbackManager::HitStop() {
    // The slowdown starts 0.065 real seconds after the call and ends at about 0.165.
    HitStop(0.1f, 0.065f);
}

void FeedbackManager::HitStop(float duration, float delay) {
    FeedbackManager* m = Ensure();
    if (!m) return;
    m->StopTimeEffects();
    // Set before the delay as well, because a slow motion just replaced may have left the scale
    // below 1 and OnDestroy relies on this flag to reset it.
    m->timeEffectRunning_ = true;
    int step = 0;
    m->hitStopRoutine = m->scene()->Routines().Start(
        [m, step, duration, delay]() mutable -> engine::Wait {
            // Each resumption runs one step: wait out the delay, slow down and hold, then restore.
            // The hold has to be in real seconds, since 0.1 seconds of game time at a scale of
            // 0.05 would last 2 real ones.
            switch (step++) {
                case 0:
                    return engine::Wait::RealSeconds(delay);
                case 1:
                    engine::Time::SetTimeScale(kHitStopTimeScale);
                    return engine::Wait::RealSeconds(duration);
                default:
                    engine::Time::SetTimeScale(1);
                    m->timeEffectRunning_ = false;
                    return engine::Wait::Done();
            }
        },
        m);
}

void FeedbackManager::SlowMotion(float easeInTime, float duration, float easeOutTime, float timeScale) {
    // An empty reduceMotion counts as a no. The test comes before Ensure, so a suppressed slow
    // motion neither creates the manager nor stops a time effect already running.
    if (reduceMotion && reduceMotion()) return;
    FeedbackManager* m = Ensure();
    if (!m) return;
    m->StopTimeEffects();
    m->timeEffectRunning_ = true;
    enum class Phase { EaseIn, Hold, EaseOut };
    Phase phase = Phase::EaseIn;
    // The ease-in starts from the scale of this moment rather than from 1, as a replaced effect
    // may have left it lower. Going from 0.6 to 0.2, a curve value of 0.5 gives 0.4.
    const float from = engine::Time::timeScale();
    float e = easeInTime;
    const engine::AnimationCurve easeIn = m->slowmotionEaseIn, easeOut = m->slowmotionEaseOut;
    m->slowmotionRoutine = m->scene()->Routines().Start(
        [=]() mutable -> engine::Wait {
            switch (phase) {
                case Phase::EaseIn:
                    // Here e holds the real seconds left, counted in unscaled time so that the
                    // slowdown doesn't stretch its own easing. With an easeInTime of 0.5 and e at
                    // 0.2 the curve is read at 0.6. A time of 0 skips the branch and with it the
                    // division by zero.
                    if (e > 0) {
                        engine::Time::SetTimeScale(
                            from + (timeScale - from) * engine::Clamp01(easeIn.Evaluate(1 - e / easeInTime)));
                        e -= engine::Time::unscaledDeltaTime();
                        return engine::Wait::NextFrame();
                    }
                    // The last eased frame can stop short of the target, so the scale is set
                    // outright before the hold.
                    engine::Time::SetTimeScale(timeScale);
                    phase = Phase::Hold;
                    return engine::Wait::RealSeconds(duration);
                case Phase::Hold:
                    // The counter is loaded again for the ease-out, and falling through runs its
                    // first step in the same resumption that ends the hold.
                    e = easeOutTime;
                    phase = Phase::EaseOut;
                    [[fallthrough]];
                case Phase::EaseOut:
                    if (e > 0) {
                        // The curve gives the progress from the slow scale back to 1: with a
                        // timeScale of 0.2 and a curve value of 0.75 the scale is 0.8.
                        engine::Time::SetTimeScale(
                            timeScale +
                            (1 - timeScale) * engine::Clamp01(easeOut.Evaluate(1 - e / easeOutTime)));
                        e -= engine::Time::unscaledDeltaTime();
                        return engine::Wait::NextFrame();
                    }
                    engine::Time::SetTimeScale(1);
                    m->timeEffectRunning_ = false;
                    return engine::Wait::Done();
            }
            return engine::Wait::Done();
        },
        m);
}

// --- camera shakes ---

void FeedbackManager::CameraShake(bool rotate, float duration, float amplitude, float frequency,
                                  bool useUnscaledTime) {
    if (reduceMotion && reduceMotion()) return;
    FeedbackManager* m = Ensure();
    if (!m) return;
    engine::Camera* camera = engine::Camera::Main(*m->scene());
    if (!camera) {
        engine::Log::Error("No main camera in scene, please specify the camera you would like to shake");
        return;
    }
    // When the handle gives no node, a holder is slipped in between the camera and its parent.
    // Later shakes use it again, so the camera isn't wrapped anew each time.
    engine::Node* holder = m->cameraShakeParent.Get();
    if (!holder) {
        engine::Node* cam = camera->node();
        holder = m->scene()->CreateNode("CameraShakeParent");
        // The holder takes the camera's world position and rotation before the camera becomes its
        // child, so a 3D shake turns the view about the camera's own place and not about a distant
        // point.
        holder->SetPosition(cam->Position());
        holder->SetRotation(cam->Rotation());
        holder->SetLocalScale(cam->LocalScale());
        // The parent has to be read before the camera moves under the holder; afterwards
        // cam->Parent() would be the holder itself.
        if (engine::Node* parent = cam->Parent()) holder->SetParent(parent, true);
        cam->SetParent(holder, true);
        m->cameraShakeParent = holder;
    }
    CameraShaker* shaker = holder->GetComponent<CameraShaker>();
    // The shaker is added once the holder has its pose and parent, because Awake stores the local
    // pose it finds as the one to come back to.
    if (!shaker) shaker = holder->AddComponent<CameraShaker>();
    if (rotate)
        shaker->ShakeCamera3D(duration, amplitude, frequency, useUnscaledTime);
    else
        shaker->ShakeCamera2D(duration, amplitude, frequency, useUnscaledTime);
}

void FeedbackManager::CameraShake3D(bool useUnscaledTime) {
    CameraShake(true, kShakeDuration, kShakeAmplitude, kShakeFrequency, useUnscaledTime);
}
void FeedbackManager::CameraShake3D(float duration, float amplitude, float frequency, bool useUnscaledTime) {
    CameraShake(true, duration, amplitude, frequency, useUnscaledTime);
}
void FeedbackManager::CameraShake2D(bool useUnscaledTime) {
    CameraShake(false, kShakeDuration, kShakeAmplitude, kShakeFrequency, useUnscaledTime);
}
void FeedbackManager::CameraShake2D(float duration, float amplitude, float frequency, bool useUnscaledTime) {
    CameraShake(false, duration, amplitude, frequency, useUnscaledTime);
}

// --- template and service ---

void FeedbackManager::RegisterTemplate(engine::TemplateLibrary& templates) {
    templates.Register(kTemplate, [](engine::Scene& scene, engine::Node* parent) -> engine::Node* {
        // The asset is loaded before a node is created, so a failed load returns null and leaves
        // no half-built manager in the scene.
        const AuthoredFeedback* authored = engine::Resources::Load<AuthoredFeedback>(kTemplate);
        if (!authored) return nullptr;
        engine::Node* node = scene.CreateNode("FeedbackManager", parent);
        auto* m = node->AddComponent<FeedbackManager>();
        // The four overlays must exist before the preset loop below, which looks them up through
        // GetFlashMaterial. With the order reversed the presets would store null materials, and
        // Flash would show them all with the additive overlay.
        m->additiveFlashMaterial = FlashOverlay(engine::ShaderKind::FlashAdditive, "AdditiveFlash", false);
        m->alphaBlendedFlashMaterial =
            FlashOverlay(engine::ShaderKind::FlashAlpha, "AlphaBlendedFlash", false);
        m->additiveRimFlashMaterial =
            FlashOverlay(engine::ShaderKind::FlashAdditive, "AdditiveRimFlash", true);
        m->alphaBlendedRimFlashMaterial =
            FlashOverlay(engine::ShaderKind::FlashAlpha, "AlphaBlendedRimFlash", true);
        m->spriteFlashMaterial = engine::Material::Create(engine::ShaderKind::Sprite, "SpriteFlash");
        m->spriteFlashMaterial->SetColor(engine::ShaderProperty::kFlashColor, engine::Color::White());
        m->defaultFlashCurve = authored->defaultFlashCurve;
        for (const AuthoredFlash& f : authored->customFlashSetups)
            m->customFlashSetups.push_back({f.name, f.flashAnimation, m->GetFlashMaterial(f.flashMaterial),
                                            f.flashColor, f.duration, f.applyToChildren});
        m->scaleIn = authored->scaleIn;
        m->scaleInBounce = authored->scaleInBounce;
        m->scaleInWobbly = authored->scaleInWobbly;
        m->bounce = authored->bounce;
        m->bounceHard = authored->bounceHard;
        m->bounceSoft = authored->bounceSoft;
        m->bounceWobbly = authored->bounceWobbly;
        m->scaleOut = authored->scaleOut;
        m->slowmotionEaseIn = authored->slowmotionEaseIn;
        m->slowmotionEaseOut = authored->slowmotionEaseOut;
        return node;
    }, engine::TemplateLibrary::Loads<AuthoredFeedback>(kTemplate));
}

Feedback& FeedbackManager::Service() {
    // Created on the first call and kept until the program ends, so the reference outlasts a
    // manager that is destroyed; the service fetches the manager anew through the static calls.
    static FeedbackService service;
    return service;
}

}  // namespace framework
