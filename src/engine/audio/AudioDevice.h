#pragma once
// The sound output a platform provides. Every backend must:
//   - take interleaved stereo float frames in [-1, 1] at SampleRate() frames per second;
//   - answer in FramesWanted how many frames it wants now, given the real time since the last
//     call: enough to keep playing without a gap until the next frame, and no more (what it is
//     given is heard that much later);
//   - never call back into the game: the game pushes frames once per frame, so no game code runs
//     on another thread;
//   - keep working (silently) when the hardware is gone.
// A backend that only keeps time (WantsSamples false) is given no samples: the mixer only moves
// its sources on, so sounds end when they would have ended.
// The process has one current device; the null device until a platform installs another.
namespace engine {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    virtual int SampleRate() const = 0;
    virtual bool WantsSamples() const = 0;
    virtual int FramesWanted(float realDelta) = 0;
    virtual void Submit(const float* interleavedStereo, int frames) = 0;

    static AudioDevice& Current();
    // The caller keeps ownership and must clear the slot (nullptr) before the device dies.
    static void SetCurrent(AudioDevice* device);
};

}  // namespace engine
