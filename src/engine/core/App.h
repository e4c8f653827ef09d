#pragma once
// What the game asks of the process it runs in: to end, when the player answers that they want to
// leave. The front end reads it after every frame and closes as it would for the window's close
// button; a front end that cannot end itself (a browser page) leaves it unread. One per process,
// like the clocks.
namespace engine {

class App {
public:
    static void RequestQuit();
    static bool QuitRequested();
    // Forgets a request (a new run, a new test).
    static void Reset();
};

}  // namespace engine
