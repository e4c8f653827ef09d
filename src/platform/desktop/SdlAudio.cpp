/*
 * Opens SDL's default audio device in queue mode and feeds it the game's stereo float frames.
 * FramesWanted checks the device and lets the pacer turn elapsed time and queue length into a
 * frame count; Submit then queues what was mixed. Both rely on alive_, which FramesWanted
 * refreshes, so it should run before Submit in each frame.
 */
#include "platform/desktop/SdlAudio.h"

#include <string>

#include "engine/core/Log.h"
#include "platform/desktop/SdlLibrary.h"

namespace platform {

namespace {
constexpr int kFrameBytes = 2 * static_cast<int>(sizeof(float));
}  // namespace

bool SdlAudio::Open() {
    if (device_) return true;
    // Remembered apart from the device: a retry after a failed device open must not initialise the
    // subsystem twice, since SDL counts these calls and Close quits it once.
    if (!subsystem_) {
        std::string error;
        if (!LoadSdl(error)) {
            engine::Log::Warning("No audio output: " + error);
            return false;
        }
        if (Sdl().SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            engine::Log::Warning(std::string("No audio output: ") + Sdl().SDL_GetError());
            return false;
        }
        subsystem_ = true;
    }
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = nullptr;  // queued: the game pushes frames
    SDL_AudioSpec have{};
    device_ = Sdl().SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (!device_) {
        engine::Log::Warning(std::string("No audio output: ") + Sdl().SDL_GetError());
        return false;
    }
    // The device may run at another rate than asked, and pacing has to use the real one.
    rate_ = have.freq > 0 ? have.freq : kSampleRate;
    alive_ = true;
    // SDL opens devices paused.
    Sdl().SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudio::Close() {
    if (device_) Sdl().SDL_CloseAudioDevice(device_);
    device_ = 0;
    alive_ = false;
    if (subsystem_) Sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
}

int SdlAudio::FramesWanted(float realDelta) {
    alive_ = device_ && Sdl().SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_PLAYING;
    // SDL counts bytes: 23040 queued bytes at 8 per stereo frame are 2880 frames, 0.06 s at 48000
    // Hz.
    const int queued = alive_ ? static_cast<int>(Sdl().SDL_GetQueuedAudioSize(device_) / kFrameBytes) : 0;
    return pacer_.FramesWanted(realDelta, rate_, alive_, queued, kLatency);
}

void SdlAudio::Submit(const float* interleavedStereo, int frames) {
    if (!alive_ || frames <= 0) return;
    Sdl().SDL_QueueAudio(device_, interleavedStereo, static_cast<Uint32>(frames) * kFrameBytes);
}

}  // namespace platform
