/*
 * Keeps the process's output device as a borrowed pointer, with a static null device standing in
 * while none is set.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/NullAudioDevice.h"

namespace engine {

namespace {
AudioDevice* current = nullptr;
}  // namespace

AudioDevice& AudioDevice::Current() {
    static NullAudioDevice fallback;
    return current ? *current : fallback;
}

void AudioDevice::SetCurrent(AudioDevice* device) {
    current = device;
}

}  // namespace engine
