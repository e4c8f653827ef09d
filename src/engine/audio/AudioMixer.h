#pragma once
// Mixes the playing sources of one scene to the current audio device, once a frame after the
// late steps (the scene's render hook). Sources are mono and play on both channels; the sum goes
// through a soft limiter, so however many sounds overlap the output stays below full scale.
// Made on first use with scene.System<AudioMixer>().
#include <vector>

#include "engine/audio/AudioSource.h"

namespace engine {

class Scene;

class AudioMixer {
public:
    explicit AudioMixer(Scene& scene);
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Gain on the whole mix, 0 to 1.
    float masterVolume = 1;

    // What the device wants for realDelta seconds: mixed and submitted, or (to a device that only
    // keeps time) just played through.
    void Pump(float realDelta);
    // Interleaved stereo frames of everything playing, limited; the sources move on.
    void Mix(float* out, int frames, int sampleRate);
    // The sources move on by `frames` without producing samples.
    void Advance(int frames, int sampleRate);

    int PlayingCount() const { return static_cast<int>(voices_.size()); }

    // Soft limiter: the identity below kKnee, then a smooth curve that flattens out at kCeiling.
    static constexpr float kKnee = 0.75f;
    static constexpr float kCeiling = 0.98f;
    static float Limit(float x);

private:
    friend class AudioSource;
    void Add(AudioSource* source);
    void Remove(AudioSource* source);
    // Moves every voice on by `frames`, adding its samples to `out` when given; drops the ended.
    void Run(float* out, int frames, int sampleRate);

    Scene& scene_;
    std::vector<AudioSource*> voices_;
    std::vector<float> buffer_;
};

}  // namespace engine
