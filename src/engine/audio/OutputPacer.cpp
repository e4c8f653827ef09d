/*
 * Chooses between following the clock when idle and topping up the output queue when playing.
 */
#include "engine/audio/OutputPacer.h"

#include <algorithm>
#include <cmath>

namespace engine {

int OutputPacer::FramesWanted(float realDelta, int rate, bool playing, int queued, float latency) {
    const double elapsed = realDelta > 0 ? static_cast<double>(realDelta) * rate : 0.0;
    if (!playing) {
        owed_ += elapsed;
        const double whole = std::floor(owed_);
        owed_ -= whole;
        return static_cast<int>(whole);
    }
    owed_ = 0;
    // At 48000 Hz, latency 0.05 and a 0.1 s frame give max(2400, 9600) = 9600; with 3000 queued,
    // 6600 are wanted.
    const int target = static_cast<int>(std::max(static_cast<double>(latency) * rate, 2.0 * elapsed));
    return std::max(0, target - queued);
}

}  // namespace engine
