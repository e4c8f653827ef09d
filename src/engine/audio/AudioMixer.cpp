/*
 * Plays a scene's active sources each time its render hook fires. Pump asks the current device how
 * many frames it wants, then either mixes them into a reused buffer and submits it, or only moves
 * the sources on. Both paths go through Run, so a sound ends by the same rule whether or not
 * samples are made. Sources are held as raw pointers, so each must be removed before it dies.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

constexpr float kMinPitch = 0.01f, kMaxPitch = 3.0f;

float Clamp01f(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

}  // namespace

AudioMixer::AudioMixer(Scene& scene) : scene_(scene) {
    // The hook captures this and is registered under it, so the destructor can take it out; left
    // in place, it would call a dead mixer.
    scene_.Hooks().render.Add([this] { Pump(Time::unscaledDeltaTime()); }, this);
}

AudioMixer::~AudioMixer() {
    scene_.Hooks().render.RemoveAll(this);
}

float AudioMixer::Limit(float x) {
    const float a = std::fabs(x);
    if (a <= kKnee) return x;
    const float range = kCeiling - kKnee;
    // The curve leaves the knee with slope 1, so it joins the straight part without a corner. An
    // input of 1.0 gives 0.75 + 0.23 * tanh(0.25 / 0.23), about 0.93.
    const float y = kKnee + range * std::tanh((a - kKnee) / range);
    return x < 0 ? -y : y;
}

void AudioMixer::Add(AudioSource* source) {
    if (std::find(voices_.begin(), voices_.end(), source) == voices_.end()) voices_.push_back(source);
}

void AudioMixer::Remove(AudioSource* source) {
    auto it = std::find(voices_.begin(), voices_.end(), source);
    if (it != voices_.end()) voices_.erase(it);
}

void AudioMixer::Pump(float realDelta) {
    AudioDevice& device = AudioDevice::Current();
    const int rate = device.SampleRate();
    // A long stall is not made up for: half a second at most.
    const int frames = std::min(device.FramesWanted(realDelta), rate / 2);
    if (frames <= 0) return;
    if (!device.WantsSamples()) {
        Advance(frames, rate);
        return;
    }
    buffer_.resize(static_cast<size_t>(frames) * 2);
    Mix(buffer_.data(), frames, rate);
    device.Submit(buffer_.data(), frames);
}

void AudioMixer::Mix(float* out, int frames, int sampleRate) {
    std::fill(out, out + static_cast<size_t>(frames) * 2, 0.0f);
    Run(out, frames, sampleRate);
    const float master = Clamp01f(masterVolume);
    for (int i = 0; i < frames * 2; ++i) out[i] = Limit(out[i] * master);
}

void AudioMixer::Advance(int frames, int sampleRate) {
    Run(nullptr, frames, sampleRate);
}

void AudioMixer::Run(float* out, int frames, int sampleRate) {
    if (sampleRate <= 0 || frames <= 0) return;
    // Voices may end while we walk; the list is compacted once at the end.
    size_t kept = 0;
    // Survivors are written back over the same list in order; kept never passes the read position,
    // so no unread voice is overwritten.
    for (AudioSource* v : voices_) {
        const AudioClip* clip = v->clip.get();
        const int n = clip ? clip->samples() : 0;
        bool ended = n == 0;
        if (!ended) {
            // Clip samples per output frame: a 44100 Hz clip at pitch 1 into 48000 Hz moves 0.919
            // a frame. The lower pitch limit keeps the step above zero, so a sound always moves
            // forward.
            const double step = static_cast<double>(clip->frequency()) / sampleRate *
                                std::clamp(v->pitch, kMinPitch, kMaxPitch);
            double pos = v->position_;
            if (out) {
                const float* d = v->clip->Data().data();
                const float gain = Clamp01f(v->volume);
                for (int i = 0; i < frames; ++i) {
                    if (pos >= n) {
                        if (!v->loop) {
                            ended = true;
                            break;
                        }
                        // Wrapping keeps the fraction, so loops do not drift: with 100 samples,
                        // 100.4 becomes 0.4. It also copes with a step longer than the clip.
                        pos = std::fmod(pos, static_cast<double>(n));
                    }
                    const int idx = static_cast<int>(pos);
                    const float frac = static_cast<float>(pos - idx);
                    // The last sample blends towards the first when looping, to avoid a click at
                    // the seam, and towards silence otherwise.
                    const float next = idx + 1 < n ? d[idx + 1] : (v->loop ? d[0] : 0.0f);
                    const float s = (d[idx] + (next - d[idx]) * frac) * gain;
                    out[2 * i] += s;
                    out[2 * i + 1] += s;
                    pos += step;
                }
            } else {
                pos += step * frames;
                if (pos >= n && v->loop) pos = std::fmod(pos, static_cast<double>(n));
            }
            // Catches a sound that reached its end exactly on the last frame, or while only being
            // advanced, so it is dropped now and not a call later.
            if (!v->loop && pos >= n) ended = true;
            v->position_ = pos;
        }
        if (ended) {
            v->playing_ = false;
            v->position_ = 0;
        } else {
            voices_[kept++] = v;
        }
    }
    voices_.resize(kept);
}

}  // namespace engine
