#pragma once
// Short feedback on any scene object with one static call: a flash (its surfaces light up in a
// colour and fade back along a curve) and a scale pop (its scale follows a named curve and comes
// back to rest), plus hit stop, slow motion and camera shakes. The work per object is done by
// FlashEffect and ScaleEffect, added on demand.
//
// Every call first makes sure the manager exists (a copy of the template "FeedbackManager",
// whose curves and flash presets come from "FeedbackManager.json"), then does nothing for a
// target that is not active. The rest of the game reaches it through framework::Feedback once
// the front end installs Service().
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vec.h"
#include "engine/render/Material.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateLibrary.h"
#include "framework/feedback/ScaleEffect.h"
#include "framework/feedback/TemplateSingleton.h"
#include "framework/services/Feedback.h"

namespace framework {

class FeedbackManager : public TemplateSingleton<FeedbackManager> {
public:
    using FlashMaterial = framework::FlashMaterial;
    using ScaleAnimations = framework::ScaleAnimation;

    struct CustomFlash {
        std::string name = {};
        engine::AnimationCurve flashAnimation = {};
        // None: the additive flash material.
        std::shared_ptr<engine::Material> flashMaterial = {};
        engine::Color flashColor = engine::Color::White();
        float duration = 0.3f;
        bool applyToChildren = false;
    };

    std::shared_ptr<engine::Material> additiveFlashMaterial;
    std::shared_ptr<engine::Material> alphaBlendedFlashMaterial;
    std::shared_ptr<engine::Material> additiveRimFlashMaterial;
    std::shared_ptr<engine::Material> alphaBlendedRimFlashMaterial;
    std::shared_ptr<engine::Material> spriteFlashMaterial;
    engine::AnimationCurve defaultFlashCurve;
    std::vector<CustomFlash> customFlashSetups;
    engine::AnimationCurve scaleIn, scaleInBounce, scaleInWobbly, bounce, bounceHard, bounceSoft,
        bounceWobbly, scaleOut;
    engine::AnimationCurve slowmotionEaseIn, slowmotionEaseOut;
    engine::Handle<engine::Node> cameraShakeParent;
    engine::RoutineHandle hitStopRoutine, slowmotionRoutine;

    // The instance; null before the first call below has made one.
    static FeedbackManager* Instace() { return Instance(); }

    // When it answers true (the player asked for less motion), camera shakes and slow motion
    // are left out.
    static inline std::function<bool()> reduceMotion;

    // --- flashes (game time unless unscaledTime) ---
    static void Flash(engine::Node* target);
    static void Flash(engine::Node* target, engine::Color color);
    static void Flash(engine::Node* target, float duration, bool applyToChildren, bool unscaledTime);
    static void Flash(engine::Node* target, FlashMaterial flashMat, std::optional<engine::Color> color,
                      float duration, bool applyToChildren, bool unscaledTime);
    // The last preset of that name.
    static void Flash(engine::Node* target, std::string_view customFlashName);
    static void Flash(engine::Node* target, const CustomFlash* customFlash);
    static void StopFlash(engine::Node* target);

    // --- scale pops; the multiplier is an exponent on the curve ---
    static void Scale(engine::Node* target, float duration, float scaleMultiplier, bool unscaledTime);
    static void Scale(engine::Node* target, ScaleAnimations scaleAnim, float duration, float scaleMultiplier,
                      float scaleDelay, bool unscaledTime);
    static void Scale(engine::Node* target, ScaleAnimations scaleAnim, float duration,
                      engine::Vec3 scaleMultiplier);
    static void ScaleOffsetYAxis(engine::Node* target, ScaleAnimations scaleAnim, float duration,
                                 float scaleMultiplier, bool flipOffset, float offsetScale = 1.5f,
                                 float yScaleMultiplier = 1, bool unscaledTime = false);
    static void ScaleOffsetYAxis(engine::Node* target, ScaleAnimations scaleAnim, float duration,
                                 float scaleMultiplier, float scaleDelay, bool flipOffset, float offsetScale,
                                 float yScaleMultiplier, bool unscaledTime);

    // --- time effects; both end at time scale 1 ---
    static void HitStop();
    static void HitStop(float duration, float delay);
    static void SlowMotion(float easeInTime, float duration, float easeOutTime, float timeScale);

    // --- camera shakes ---
    static constexpr float kShakeDuration = 0.35f, kShakeAmplitude = 0.3f, kShakeFrequency = 5;
    static void CameraShake3D(bool useUnscaledTime = false);
    static void CameraShake3D(float duration, float amplitude, float frequency, bool useUnscaledTime);
    static void CameraShake2D(bool useUnscaledTime = false);
    static void CameraShake2D(float duration, float amplitude, float frequency, bool useUnscaledTime);

    // The manager's defaultFlashCurve (made on demand); flat 0 when there is no manager.
    static const engine::AnimationCurve& DefaultFlashCurve();

    // The material of a kind, or (with an error line) the additive one.
    const std::shared_ptr<engine::Material>& GetFlashMaterial(FlashMaterial kind) const;
    // The curve of an animation, or (with an error line) scaleIn.
    const engine::AnimationCurve& GetScaleCurve(ScaleAnimations anim) const;

    // A hit stop or slow motion cut short by the manager's end gives the game its time back.
    void OnDestroy() override;

    // "FeedbackManager": the manager with the built-in flash materials and the authored curves.
    static void RegisterTemplate(engine::TemplateLibrary& templates);
    // What framework::Feedback forwards to: the static calls above.
    static Feedback& Service();

private:
    static FeedbackManager* Ensure();
    static void StartFlash(engine::Node* target, const engine::AnimationCurve& curve,
                           const std::shared_ptr<engine::Material>& material, engine::Color color,
                           float duration, bool applyToChildren, bool unscaledTime);
    // Plays the pop with the animation's curve.
    static void StartScale(engine::Node* target, ScaleAnimations scaleAnim, ScaleEffect::Pop pop);
    static void CameraShake(bool rotate, float duration, float amplitude, float frequency,
                            bool useUnscaledTime);
    void StopTimeEffects();

    // A hit stop or slow motion has changed the time scale and not yet given it back.
    bool timeEffectRunning_ = false;
};

}  // namespace framework
