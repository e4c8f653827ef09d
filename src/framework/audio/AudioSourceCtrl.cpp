/*
 * Plays one table record on the node's audio source and frees the node when the sound is over.
 * Play copies the record's clip, level and pitch limits, then activates the node; Update watches
 * for the end and StopSound deactivates the node again.
 */
#include "framework/audio/AudioSourceCtrl.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace framework {

engine::AudioSource* AudioSourceCtrl::source() {
    if (!source_) {
        engine::AudioSource* found = node()->GetComponent<engine::AudioSource>();
        source_ = found ? found : node()->AddComponent<engine::AudioSource>();
    }
    return source_.Get();
}

void AudioSourceCtrl::PlaySound(const AudioData& data, float volume, float pitch) {
    Play(data, volume, pitch, false);
}

void AudioSourceCtrl::PlayLooping(const AudioData& data, float volume, float pitch) {
    Play(data, volume, pitch, true);
}

void AudioSourceCtrl::Play(const AudioData& data, float volume, float pitch, bool loop) {
    engine::AudioSource* s = source();
    s->clip = data.clip;
    // Kept so that a later SetVolume scales the record's level and not the last volume set.
    maxVolume = data.volume;
    s->volume = data.volume * volume;
    node()->SetName(data.clipName);
    s->spatialBlend = data.spatialBlend;
    // Must come before SetPitch, which reads these limits.
    pitchLimits = data.pitchLimits;
    SetPitch(pitch);
    s->loop = loop;
    node()->SetActive(true);
    s->Play();
}

void AudioSourceCtrl::SetVolume(float volume) {
    source()->volume = maxVolume * volume;
}

void AudioSourceCtrl::SetPitch(float normalizedPitch) {
    // With limits 0.8 and 1.2, a pitch of 0.25 gives 0.8 + 0.25 * 0.4 = 0.9; values outside 0 to 1
    // end at the nearer limit.
    source()->pitch =
        pitchLimits.x + std::clamp(normalizedPitch, 0.0f, 1.0f) * (pitchLimits.y - pitchLimits.x);
}

bool AudioSourceCtrl::IsDonePlaying() {
    return !source()->isPlaying();
}

void AudioSourceCtrl::StopSound() {
    source()->Stop();
    node()->SetActive(false);
}

void AudioSourceCtrl::Update() {
    if (IsDonePlaying()) StopSound();
}

}  // namespace framework
