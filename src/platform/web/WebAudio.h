#pragma once
// The browser's sound output: the game's mixed frames go to Web Audio (see WebAudio.js) once per
// frame, so no game code runs on the audio thread. Until the page's first touch the browser keeps
// the context stopped; the device keeps time meanwhile, as the null device does.
#include "engine/audio/AudioDevice.h"
#include "engine/audio/OutputPacer.h"

namespace platform::web {

class WebAudio : public engine::AudioDevice {
public:
    static constexpr int kSampleRate = 48000;
    // How far ahead of the speakers the queue is kept: a frame may be this late without a gap.
    static constexpr float kLatency = 0.08f;

    // False when the browser has no Web Audio.
    bool Open();
    // The page was hidden (true) or shown again (false).
    void Suspend(bool suspend);

    int SampleRate() const override { return rate_; }
    bool WantsSamples() const override { return playing_; }
    int FramesWanted(float realDelta) override;
    void Submit(const float* interleavedStereo, int frames) override;

private:
    int rate_ = kSampleRate;
    bool playing_ = false;
    engine::OutputPacer pacer_;
};

}  // namespace platform::web
