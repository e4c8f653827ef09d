#include "game/tutorial/TutorialFinger.h"

#include <cmath>

#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

namespace game {

void TutorialFinger::Update() {
    auto* rect = node()->GetComponent<engine::RectTransform>();
    if (!rect || period <= 0) return;
    constexpr float kPi = 3.14159265f;
    const float phase = std::fmod(engine::Time::unscaledTime(), period) / period;
    rect->anchoredPosition = {0, -depth * std::sin(kPi * phase)};
}

}  // namespace game
