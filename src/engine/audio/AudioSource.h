#pragma once
// Plays one clip on its node, once or looped, through the scene's mixer. Stopping, pausing and
// deactivating take effect at once; a clip that ends stops the source by itself.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    // Gain, 0 to 1.
    float volume = 1;
    // Playback speed: 2 plays an octave higher and twice as fast. Kept to [0.01, 3].
    float pitch = 1;
    bool loop = false;
    // 0 flat, 1 fully positional. Kept for a positional mix; every source plays flat for now,
    // as every sound of the game comes from the origin.
    float spatialBlend = 0;

    // From the start, or from where it was paused. Needs an active, enabled source with a clip.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Playing and not paused.
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    // Seconds into the clip.
    float time() const;

    void OnDisable() override { Stop(); }

private:
    friend class AudioMixer;
    double position_ = 0;  // in samples of the clip
    bool playing_ = false;
    bool paused_ = false;
};

}  // namespace engine
