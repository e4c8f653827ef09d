/*
 * Moves a source between stopped, playing and paused, and enters it in or takes it out of the
 * scene's mixer to match. Pausing keeps the sample position, so the next Play resumes there;
 * stopping clears it.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace engine {

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source");
        return;
    }
    if (!clip) return;
    // Only a paused source keeps its position, so calling Play on one that is already playing
    // starts the clip over.
    if (!paused_) position_ = 0;
    paused_ = false;
    playing_ = true;
    scene()->System<AudioMixer>().Add(this);
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    position_ = 0;
    if (Scene* s = scene())
        if (AudioMixer* mixer = s->FindSystem<AudioMixer>()) mixer->Remove(this);
}

void AudioSource::Pause() {
    if (!isPlaying()) return;
    paused_ = true;
    if (AudioMixer* mixer = scene()->FindSystem<AudioMixer>()) mixer->Remove(this);
}

void AudioSource::UnPause() {
    if (paused_) Play();
}

float AudioSource::time() const {
    return clip && clip->frequency() > 0 ? static_cast<float>(position_ / clip->frequency()) : 0.0f;
}

}  // namespace engine
