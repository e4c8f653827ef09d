// The browser build's entry: starts the game and hands the frame loop to the browser; with
// `sim SEED [LEVEL]` (the page's ?sim=SEED&level=LEVEL) the bot plays one battle headless instead.
#include <emscripten/emscripten.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/Random.h"
#include "platform/web/WebGame.h"
#include "platform/web/WebSim.h"

namespace {

void Frame(void* game) {
    static_cast<platform::web::WebGame*>(game)->Frame();
}

bool ReadNumber(const char* text, unsigned long long& out) {
    char* end = nullptr;
    errno = 0;
    out = std::strtoull(text, &end, 10);
    return *text >= '0' && *text <= '9' && *end == '\0' && errno == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && argc <= 4 && std::strcmp(argv[1], "sim") == 0) {
        unsigned long long seed = 0, level = 0;
        if (!ReadNumber(argv[2], seed) ||
            (argc == 4 && (!ReadNumber(argv[3], level) || level == 0 || level > INT_MAX))) {
            std::fprintf(stderr, "spinward: sim needs a whole-number seed and a level from 1\n");
            return 2;
        }
        platform::web::RunSim(seed, static_cast<int>(level));
        return 0;
    }
    // Every visit draws its own numbers (the sim above replays its seed).
    engine::Random::Seed(engine::Random::FreshSeed());
    // The game lives as long as the page: the browser calls its frames after main returns.
    auto* game = new platform::web::WebGame();
    if (!game->Start()) {
        std::fprintf(stderr, "spinward: this browser cannot run the game (no WebGL2)\n");
        return 1;
    }
    emscripten_set_main_loop_arg(Frame, game, 0, 0);
    return 0;
}
