#pragma once
// Haptics of a device that cannot vibrate (the desktop): every preset is accepted and nothing
// happens. Installed by the front end so that no recorder collects a whole session's presets.
#include "framework/services/Haptics.h"

namespace framework {

class NullHaptics : public Haptics {
public:
    void Play(HapticPreset) override {}
};

}  // namespace framework
