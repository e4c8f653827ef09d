#pragma once
// The desktop sound output: SDL2's default audio device, fed from the game's frame through SDL's
// queue, so no game code runs on SDL's audio thread.
//
//   platform::SdlAudio audio;
//   if (audio.Open()) engine::AudioDevice::SetCurrent(&audio);
//   ...
//   engine::AudioDevice::SetCurrent(nullptr);   // before `audio` goes
//
// Without a device (none present, or it is unplugged later) it keeps time like the null device,
// so sounds still end when they should.
#include <cstdint>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/OutputPacer.h"

namespace platform {

class SdlAudio : public engine::AudioDevice {
public:
    static constexpr int kSampleRate = 48000;
    // How far ahead of the speakers the queue is kept: a frame may be this late without a gap.
    static constexpr float kLatency = 0.06f;

    SdlAudio() = default;
    ~SdlAudio() override { Close(); }
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Opens the default output (initialising SDL's audio); false with a warning when there is none.
    bool Open();
    void Close();
    bool IsOpen() const { return device_ != 0; }

    int SampleRate() const override { return rate_; }
    bool WantsSamples() const override { return alive_; }
    int FramesWanted(float realDelta) override;
    void Submit(const float* interleavedStereo, int frames) override;

private:
    uint32_t device_ = 0;
    int rate_ = kSampleRate;
    bool alive_ = false;
    bool subsystem_ = false;
    engine::OutputPacer pacer_;
};

}  // namespace platform
