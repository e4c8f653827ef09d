#pragma once
// Flashes, scale pops and time effects on scene objects. The feedback manager implements it; the
// default records every request. Requests are plain records so callers name only what differs
// from the defaults: Feedback::Current().Scale({.target = node, .duration = 0.35f}).
#include <string>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "framework/services/ServiceSlot.h"

namespace engine {
class Node;
}

namespace framework {

enum class FlashMaterial { Additive = 0, AlphaBlend = 1, AdditiveRim = 2, AlphaBlenRim = 3 };

enum class ScaleAnimation {
    ScaleIn = 0,
    ScaleInBounce = 1,
    ScaleInWobbly = 2,
    Bounce = 3,
    BounceHard = 4,
    BounceSoft = 5,
    BounceWobbly = 6,
    ScaleOut = 7
};

struct FlashRequest {
    engine::Node* target = nullptr;
    engine::Color color = engine::Color::White();
    float duration = 0.3f;
    bool applyToChildren = false;
    bool unscaledTime = false;
    FlashMaterial material = FlashMaterial::Additive;
    // A named preset of the manager; when set it replaces the settings above.
    std::string customFlash = {};
};

struct ScaleRequest {
    engine::Node* target = nullptr;
    ScaleAnimation animation = ScaleAnimation::Bounce;
    float duration = 0.35f;
    // An exponent on the curve: 1 plays it as authored, 3 deepens every dip and overshoot.
    float strength = 1;
    float delay = 0;
    bool unscaledTime = false;
    // The delayed squash on one axis (the "offset Y axis" pop): Y, or X and Z when flipped.
    bool offsetYAxis = false;
    bool flipOffset = false;
    float offsetScale = 1.5f;
    float yScaleMultiplier = 1;
};

class RecordingFeedback;

class Feedback {
public:
    virtual ~Feedback() = default;
    virtual void Flash(const FlashRequest& request) = 0;
    virtual void Scale(const ScaleRequest& request) = 0;
    virtual void HitStop(float duration = 0.1f, float delay = 0.065f) = 0;
    virtual void SlowMotion(float easeInTime, float duration, float easeOutTime, float timeScale) = 0;
    // Flash strength over normalised time, for objects that flash on their own (units).
    virtual const engine::AnimationCurve& DefaultFlashCurve() = 0;

    using Slot = ServiceSlot<Feedback, RecordingFeedback>;
    static Feedback& Current() { return Slot::Current(); }
    static void SetCurrent(Feedback* impl) { Slot::SetCurrent(impl); }
    static RecordingFeedback& Recording() { return Slot::Recording(); }
};

class RecordingFeedback : public Feedback {
public:
    struct TimeEffect {
        bool slowMotion = false;
        float easeInTime = 0, duration = 0, easeOutTime = 0, timeScale = 0, delay = 0;
    };

    void Flash(const FlashRequest& request) override { Record(flashes_, request); }
    void Scale(const ScaleRequest& request) override { Record(scales_, request); }
    void HitStop(float duration, float delay) override {
        Record(timeEffects_, TimeEffect{.duration = duration, .delay = delay});
    }
    void SlowMotion(float easeInTime, float duration, float easeOutTime, float timeScale) override {
        Record(timeEffects_, TimeEffect{true, easeInTime, duration, easeOutTime, timeScale, 0});
    }
    // No keys unless a test gives some: flat 0, no flash.
    const engine::AnimationCurve& DefaultFlashCurve() override { return defaultFlashCurve; }
    engine::AnimationCurve defaultFlashCurve;

    const std::vector<FlashRequest>& Flashes() const { return flashes_; }
    const std::vector<ScaleRequest>& Scales() const { return scales_; }
    const std::vector<TimeEffect>& TimeEffects() const { return timeEffects_; }
    int FlashCount(const engine::Node* target) const {
        int n = 0;
        for (const FlashRequest& r : flashes_) n += r.target == target ? 1 : 0;
        return n;
    }
    int ScaleCount(const engine::Node* target) const {
        int n = 0;
        for (const ScaleRequest& r : scales_) n += r.target == target ? 1 : 0;
        return n;
    }
    void Clear() {
        flashes_.clear();
        scales_.clear();
        timeEffects_.clear();
    }

private:
    std::vector<FlashRequest> flashes_;
    std::vector<ScaleRequest> scales_;
    std::vector<TimeEffect> timeEffects_;
};

}  // namespace framework
