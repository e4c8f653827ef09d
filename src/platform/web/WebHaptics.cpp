/*
 * Turns a haptic preset into one vibration length, 25, 12 or 6 milliseconds, and passes it to
 * spinward_vibrate; a value outside the three cases does nothing.
 */
#include "platform/web/WebHaptics.h"

extern "C" void spinward_vibrate(int milliseconds);

namespace platform::web {

void WebHaptics::Play(framework::HapticPreset preset) {
    switch (preset) {
        case framework::HapticPreset::RigidImpact:
            spinward_vibrate(25);
            break;
        case framework::HapticPreset::LightImpact:
            spinward_vibrate(12);
            break;
        case framework::HapticPreset::Selection:
            spinward_vibrate(6);
            break;
    }
}

}  // namespace platform::web
