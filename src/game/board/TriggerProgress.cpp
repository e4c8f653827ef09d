#include "game/board/TriggerProgress.h"

namespace game {

TriggerLook AddTriggerLook(float& triggerProgress, int triggerPointsRequired, float points, bool fillAtOnce) {
    TriggerLook look;
    if (triggerPointsRequired <= 0) {
        // Dividing by zero would give an infinite or undefined ratio and a bar that never settles.
        triggerProgress = 0;
        look.ratio = 1;
        look.fired = true;
        return look;
    }
    const float required = static_cast<float>(triggerPointsRequired);
    triggerProgress += points;
    if (fillAtOnce) triggerProgress = required;
    look.ratio = triggerProgress / required;
    if (look.ratio <= kTriggerFireRatio) {
        look.ratioAfter = look.ratio;
        return look;
    }
    look.fired = true;
    triggerProgress -= required;
    look.ratioAfter = triggerProgress / required;
    return look;
}

}  // namespace game
