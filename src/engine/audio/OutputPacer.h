#pragma once
// How many frames a queue-fed sound output wants this frame (see AudioDevice::FramesWanted).
// While nothing plays it answers the real time's frames, so the mixer moves its sources on and
// sounds end on time; while it plays, enough to stay `latency` ahead of the speakers, and at least
// two frames' worth after a slow one.
namespace engine {

class OutputPacer {
public:
    int FramesWanted(float realDelta, int rate, bool playing, int queued, float latency);

private:
    double owed_ = 0;  // frames of real time not yet answered, while nothing plays
};

}  // namespace engine
