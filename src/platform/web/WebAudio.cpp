/*
 * Passes the game's mixed frames to the page's audio functions, with OutputPacer deciding how many
 * are wanted. Open replaces the default rate with the one the page reports. FramesWanted refreshes
 * playing_, which decides whether the following Submit sends anything.
 */
#include "platform/web/WebAudio.h"

extern "C" {
int spinward_audio_open(int rate);
int spinward_audio_playing();
int spinward_audio_queued();
void spinward_audio_submit(const float* frames, int count);
void spinward_audio_suspend(int suspend);
}

namespace platform::web {

bool WebAudio::Open() {
    const int rate = spinward_audio_open(kSampleRate);
    if (rate <= 0) return false;
    rate_ = rate;
    return true;
}

void WebAudio::Suspend(bool suspend) {
    spinward_audio_suspend(suspend ? 1 : 0);
}

int WebAudio::FramesWanted(float realDelta) {
    playing_ = spinward_audio_playing() != 0;
    return pacer_.FramesWanted(realDelta, rate_, playing_, playing_ ? spinward_audio_queued() : 0, kLatency);
}

void WebAudio::Submit(const float* interleavedStereo, int frames) {
    if (playing_ && frames > 0) spinward_audio_submit(interleavedStereo, frames);
}

}  // namespace platform::web
