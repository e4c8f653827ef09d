/*
 * Holds one quit flag for the whole process; a request stays set until Reset clears it.
 */
#include "engine/core/App.h"

namespace engine {
namespace {

bool& quitRequested() {
    static bool requested = false;
    return requested;
}

}  // namespace

void App::RequestQuit() {
    quitRequested() = true;
}

bool App::QuitRequested() {
    return quitRequested();
}

void App::Reset() {
    quitRequested() = false;
}

}  // namespace engine
