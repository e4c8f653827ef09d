#pragma once
// The headless output: keeps time at the frame rate it is told and discards everything.
#include "engine/audio/AudioDevice.h"

namespace engine {

class NullAudioDevice : public AudioDevice {
public:
    static constexpr int kSampleRate = 48000;

    int SampleRate() const override { return kSampleRate; }
    bool WantsSamples() const override { return false; }
    // The frames that realDelta seconds hold, the fractions carried over to the next call.
    int FramesWanted(float realDelta) override;
    void Submit(const float*, int) override {}

private:
    double owed_ = 0;
};

}  // namespace engine
