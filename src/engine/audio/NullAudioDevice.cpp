/*
 * Turns elapsed time into whole frames; a delta of zero or less adds none.
 */
#include "engine/audio/NullAudioDevice.h"

#include <cmath>

namespace engine {

int NullAudioDevice::FramesWanted(float realDelta) {
    if (realDelta > 0) owed_ += static_cast<double>(realDelta) * kSampleRate;
    const double whole = std::floor(owed_);
    owed_ -= whole;
    return static_cast<int>(whole);
}

}  // namespace engine
