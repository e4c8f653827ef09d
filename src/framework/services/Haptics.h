/*
 * Play requests go through a shared slot that picks the target on each Current() call, so a
 * backend can be swapped at run time.
 */
#pragma once
// Vibration presets. The platform's haptics backend implements it; the default records the presets.
#include <vector>

#include "framework/services/ServiceSlot.h"

namespace framework {

enum class HapticPreset { LightImpact, RigidImpact, Selection };

class RecordingHaptics;

class Haptics {
public:
    virtual ~Haptics() = default;
    virtual void Play(HapticPreset preset) = 0;

    using Slot = ServiceSlot<Haptics, RecordingHaptics>;
    static Haptics& Current() { return Slot::Current(); }
    static void SetCurrent(Haptics* impl) { Slot::SetCurrent(impl); }
    // Returns the recorder even while a backend is installed.
    static RecordingHaptics& Recording() { return Slot::Recording(); }
};

class RecordingHaptics : public Haptics {
public:
    // Record bounds the list: at 4096 entries the oldest 2048 go before the new one is added, so
    // Count may miss early presets.
    void Play(HapticPreset preset) override { Record(played_, preset); }
    const std::vector<HapticPreset>& Played() const { return played_; }
    int Count(HapticPreset preset) const {
        int n = 0;
        for (HapticPreset p : played_) n += p == preset ? 1 : 0;
        return n;
    }
    void Clear() { played_.clear(); }

private:
    std::vector<HapticPreset> played_;
};

}  // namespace framework
