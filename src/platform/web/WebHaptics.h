#pragma once
// Haptics on a phone's browser: navigator.vibrate, where the browser has it (not every one does;
// then nothing happens). The patterns are short taps of decreasing weight.
#include "framework/services/Haptics.h"

namespace platform::web {

class WebHaptics : public framework::Haptics {
public:
    void Play(framework::HapticPreset preset) override;
};

}  // namespace platform::web
