#pragma once
// The arithmetic of one look at a tile: the king's points are added, and a tile whose progress has
// passed 0.99 of its required points fires and keeps the surplus for its next cycle. The threshold
// sits below 1 so that float sums of fractional points (0.1 ten times) still fire on time.
namespace game {

// Compared as a float: 99 / 100 in float equals 0.99f and must not fire.
inline constexpr float kTriggerFireRatio = 0.99f;

struct TriggerLook {
    // Progress over required points after the look's points were added (what the bar shows).
    float ratio = 0;
    bool fired = false;
    // After a firing: the ratio left by the surplus (what the bar shows a second later).
    float ratioAfter = 0;
};

// Adds `points` to `triggerProgress`; `fillAtOnce` (the talent chance hit) sets it to the required
// points instead. A firing subtracts the required points. A tile authored with no required points
// fires on every look and keeps no progress.
TriggerLook AddTriggerLook(float& triggerProgress, int triggerPointsRequired, float points, bool fillAtOnce);

}  // namespace game
