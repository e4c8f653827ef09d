/*
 * Animates the hint's hand as a pure function of time. Update turns the unscaled clock into a
 * phase, At turns the phase into a pose, and Update writes that pose to the node, the image and
 * the carried card. No progress is stored, so a changed travel takes effect at the next frame.
 */
#include "game/tutorial/TutorialFinger.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Transcendental.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/tutorial/HandPicture.h"

namespace game {
namespace {

constexpr float kPi = 3.14159265f;
// The drag stroke: appear and press, carry, hold and let go, fade out.
constexpr float kPressEnd = 0.14f;
constexpr float kCarryEnd = 0.7f;
constexpr float kReleaseEnd = 0.82f;
// Holds through the carry, then eases back to 1 by kReleaseEnd.
constexpr float kPressedScale = 0.88f;

// Eases in and out: 0.25 gives about 0.16, 0.5 gives 0.5. The clamp matters, as At passes values
// outside 0 to 1.
float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

}  // namespace

TutorialFinger::Pose TutorialFinger::At(float phase, engine::Vec2 travel, float depth) {
    Pose pose;
    if (travel.x == 0 && travel.y == 0) {
        // Half a sine wave: at phase 0.5 a depth of 22 gives an offset of -22, and both ends
        // return to 0.
        pose.offset = {0, -depth * engine::Sin(kPi * phase)};
        pose.pressed = phase > 0.25f && phase < 0.75f;
        return pose;
    }
    if (phase < kPressEnd) {
        const float t = phase / kPressEnd;
        // Doubling t makes the hand fully visible halfway through the press, just as `pressed`
        // turns true.
        pose.alpha = Smooth(t * 2);
        pose.scale = 1 + (kPressedScale - 1) * Smooth(t);
        pose.pressed = t > 0.5f;
    } else if (phase < kCarryEnd) {
        pose.offset = travel * Smooth((phase - kPressEnd) / (kCarryEnd - kPressEnd));
        pose.scale = kPressedScale;
        pose.pressed = true;
    } else {
        pose.offset = travel;
        pose.scale =
            kPressedScale + (1 - kPressedScale) * Smooth((phase - kCarryEnd) / (kReleaseEnd - kCarryEnd));
        // Before kReleaseEnd the argument is negative and clamps to 0, so the hand stays opaque;
        // at phase 0.91 alpha is 0.5.
        pose.alpha = 1 - Smooth((phase - kReleaseEnd) / (1 - kReleaseEnd));
    }
    return pose;
}

void TutorialFinger::OnEnable() {
    // Painting the hand costs a few milliseconds: only a player who sees a hint pays them, once.
    if (engine::Image* image = hand.Get(); image && !image->sprite) image->sprite = tutorial::PointingHand();
}

void TutorialFinger::Update() {
    auto* rect = node()->GetComponent<engine::RectTransform>();
    const bool drag = travel.x != 0 || travel.y != 0;
    const float length = drag ? dragPeriod : period;
    // A length of zero would make the division below meaningless.
    if (!rect || length <= 0) return;
    // With a period of 1.2, a clock at 3.0 leaves 0.6, which is phase 0.5.
    const Pose pose = At(std::fmod(engine::Time::unscaledTime(), length) / length, travel, depth);
    rect->anchoredPosition = pose.offset;
    node()->SetLocalScale({pose.scale, pose.scale, 1});
    if (engine::Image* image = hand.Get()) image->color.a = pose.alpha;
    if (engine::Node* card = carried.Get()) card->SetActive(drag && pose.pressed && pose.alpha > 0.5f);
}

}  // namespace game
