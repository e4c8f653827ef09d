// The browser build's entry: starts the game and hands the frame loop to the browser; with
// `sim SEED` (the page's ?sim=SEED) the bot plays one battle headless instead.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/web/WebGame.h"
#include "platform/web/WebSim.h"

namespace {

void Frame(void* game) {
    static_cast<platform::web::WebGame*>(game)->Frame();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "sim") == 0) {
        char* end = nullptr;
        const unsigned long long seed = std::strtoull(argv[2], &end, 10);
        if (*argv[2] == '\0' || *end != '\0') {
            std::fprintf(stderr, "spinward: sim needs a whole-number seed, not '%s'\n", argv[2]);
            return 2;
        }
        platform::web::RunSim(seed);
        return 0;
    }
    // The game lives as long as the page: the browser calls its frames after main returns.
    auto* game = new platform::web::WebGame();
    if (!game->Start()) {
        std::fprintf(stderr, "spinward: this browser cannot run the game (no WebGL2)\n");
        return 1;
    }
    emscripten_set_main_loop_arg(Frame, game, 0, 0);
    return 0;
}
