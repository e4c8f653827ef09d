#pragma once
// Turns SDL's events into the engine's input: the mouse is pointer 0, each finger its own pointer
// from 1 up; positions in drawable pixels, origin bottom left. Mouse events SDL makes up from a
// touch are dropped (the finger events carry it), so each pointer says truly what made it.
#include <map>

union SDL_Event;

namespace platform {

class SdlInput {
public:
    enum class Result { None, Quit, Resized };
    // Queues the event's input; Escape asks the game to go back and quits when nothing took it.
    Result Handle(const SDL_Event& event, int drawableWidth, int drawableHeight, float pixelScale);

private:
    int FingerId(long long finger, bool allocate);
    std::map<long long, int> fingers_;
};

}  // namespace platform
