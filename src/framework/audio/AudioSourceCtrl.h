#pragma once
// One member of the sound manager's pool: wraps the audio source on its node. A member is busy
// while its node is active; it deactivates itself (and so returns to the pool) the frame after
// its sound has ended, or when stopped.
#include "engine/audio/AudioSource.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "framework/audio/AudioData.h"

namespace framework {

class AudioSourceCtrl : public engine::Component {
public:
    engine::Vec2 pitchLimits{1, 1};
    // The playing record's volume: SetVolume scales it.
    float maxVolume = 1;

    void PlaySound(const AudioData& data, float volume, float pitch);
    void PlayLooping(const AudioData& data, float volume, float pitch);
    void SetVolume(float volume);
    // Pitch between the record's limits: 0 gives the lower one, 1 the upper one.
    void SetPitch(float normalizedPitch);
    bool IsDonePlaying();
    void StopSound();

    // The source on this node, found on first use (added when missing).
    engine::AudioSource* source();

    void Update() override;

private:
    void Play(const AudioData& data, float volume, float pitch, bool loop);
    engine::Handle<engine::AudioSource> source_;
};

}  // namespace framework
