/*
 * Turns argv into Options and runs the chosen command. Parse comes first; it stops at the first
 * fault and reports it in its result. RunCommand then looks the command up in kCommands, which
 * Usage also lists, has PrepareContent check the game data, and returns the handler's exit code.
 * Help skips the content step, so it works even with a broken data folder. A front end that can
 * draw registers its function through SetRenderBench before RunCommand, since bench render and
 * bench start go through that pointer.
 */
#include "game/cli/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/content/CardAssets.h"
#include "game/content/KingAssets.h"
#include "game/flow/GameContentCheck.h"
#include "game/flow/GameStartup.h"
#include "game/replay/ReplayCommand.h"
#include "game/sim/BalanceCommand.h"
#include "game/sim/SimCommand.h"

namespace game {
// Declared in game, not game::cli; the table below finds it by its plain name through the
// enclosing namespace.
int RunSaveCommand(const cli::Options& options);
}

namespace game::cli {
namespace {

// One row per command; the handlers live beside the subsystems they drive. A command that plays
// the game runs on the save and its first king (OpenGameSave) and builds its scene with
// BuildGameScene; the tools (help, check, save) touch the save only as they say.
struct Command {
    const char* name;
    const char* summary;
    // Null marks the help row, which RunCommand answers itself by printing the usage.
    int (*run)(const Options&);
    bool playsGame = false;
};

// Has nothing left to verify: RunCommand reaches a handler only after PrepareContent has passed
// the content, so this just reports the counts.
int RunCheck(const Options&) {
    std::printf("content ok: %zu cards, %zu kings\n", game::CardAssets::Instance()->cardAssets.size(),
                game::KingAssets::Instance()->kingAssets.size());
    return kExitOk;
}

// Stays null until SetRenderBench is called; RunBench then refuses the two drawing benches with
// kExitFailure.
RenderBench renderBench = nullptr;

int RunBench(const Options& options) {
    // Handled before the renderBench test, so the battle bench also runs in a front end that
    // cannot draw.
    if (!options.args.empty() && options.args[0] == "battle") return game::sim::RunBattleBench(options);
    if (options.args.empty() || (options.args[0] != "render" && options.args[0] != "start")) {
        std::fprintf(stderr,
                     "bench: say what to measure: bench render [--units N] [--camera-size S] [--frames N] | "
                     "bench start | bench battle\n");
        return kExitUsage;
    }
    if (!renderBench) {
        std::fprintf(stderr, "bench %s: this front end cannot draw\n", options.args[0].c_str());
        return kExitFailure;
    }
    return renderBench(options);
}

const Command kCommands[] = {
    {"help", "show this help", nullptr},
    {"check", "check the game content and exit", RunCheck},
    {"save", "inspect or wipe the save: save dump [--json] | save wipe [--yes]", RunSaveCommand},
    {"bench",
     "measure: bench render [--units N] [--camera-size S] [--frames N] | bench start (the first frame, "
     "pictures made) | bench battle (the bot's battle of level 3)",
     RunBench},
    // The sim opens its own save (a fresh temporary one unless --save-dir names one).
    {"sim", "the bot plays battles: sim [--battles N] [--level L] [--king NAME] [--json FILE]",
     game::sim::RunSim},
    // A replay plays on the save it recorded, in memory: the player's own save is not touched.
    {"replay", "play a recorded battle again: replay FILE [--watch] (files in replays/ of the save folder)",
     game::replay::RunReplay},
    // Every battle opens a fresh save of its own.
    {"balance", "the bot's win rate by king and level: balance [--levels 1-16] [--kings all] [--battles N]",
     game::sim::RunBalance},
};

// The whole text must be used up: "12" and "-5" pass, while "12x", "+5", " 5", an empty text and a
// number too large for int fail.
bool WholeNumber(const std::string& text, int& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && p == text.data() + text.size();
}

// The character after the name must end the argument or be '=', so "--seed" and "--seed=7" match
// but "--seeds" does not. Reading arg[n] stays in bounds because the first n characters have
// already matched.
bool Is(const char* arg, const char* name) {
    const size_t n = std::strlen(name);
    return std::strncmp(arg, name, n) == 0 && (arg[n] == '\0' || arg[n] == '=');
}

// Reads the value of "--name=value" or "--name value".
bool TakeValue(int argc, char** argv, int& i, std::string& out, ParseResult& result) {
    // Callers have matched the name with Is, so the first '=' is the one that ends it. "--name="
    // passes with an empty value; callers that need more test for it.
    if (const char* eq = std::strchr(argv[i], '=')) {
        out = eq + 1;
        return true;
    }
    if (i + 1 >= argc) {
        result.ok = false;
        result.error = std::string("option ") + argv[i] + " needs a value";
        return false;
    }
    // Moves the caller's loop index onto the value, so Parse does not read it again as an option
    // or a command.
    out = argv[++i];
    return true;
}

}  // namespace

// Global options are understood before and after the command; anything else after the command
// is the command's own, for it to check.
ParseResult Parse(int argc, char** argv) {
    ParseResult result;
    Options& o = result.options;
    // Starts at 1 to skip the program name. Clearing result.ok ends the loop, which is why the
    // folder and screenshot branches can ignore what TakeValue returns.
    for (int i = 1; i < argc && result.ok; ++i) {
        const char* arg = argv[i];
        const bool afterCommand = !o.command.empty();
        // The global names are tested before afterCommand, so a command never sees them in its
        // args: "bench render --frames 100" sets options.frames and leaves just "render" for the
        // command.
        if (Is(arg, "--data-dir")) {
            TakeValue(argc, argv, i, o.dataDir, result);
        } else if (Is(arg, "--save-dir")) {
            TakeValue(argc, argv, i, o.saveDir, result);
        } else if (Is(arg, "--seed")) {
            std::string value;
            if (!TakeValue(argc, argv, i, value, result)) break;
            uint64_t seed = 0;
            // Parsed as unsigned, so a minus sign is rejected along with trailing text and values
            // beyond 64 bits.
            auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), seed);
            if (value.empty() || ec != std::errc() || p != value.data() + value.size()) {
                result.ok = false;
                result.error = "--seed needs a whole number, not '" + value + "'";
            }
            o.seed = seed;
        } else if (Is(arg, "--screenshot")) {
            TakeValue(argc, argv, i, o.screenshot, result);
        } else if (Is(arg, "--frames")) {
            std::string value;
            if (!TakeValue(argc, argv, i, value, result)) break;
            auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), o.frames);
            if (value.empty() || ec != std::errc() || p != value.data() + value.size() || o.frames <= 0) {
                result.ok = false;
                result.error = "--frames needs a positive whole number, not '" + value + "'";
            }
        } else if (Is(arg, "--after")) {
            std::string value;
            if (!TakeValue(argc, argv, i, value, result)) break;
            char* end = nullptr;
            const double seconds = std::strtod(value.c_str(), &end);
            // Written as !(seconds > 0) so that NaN, which strtod accepts, fails too; infinity
            // falls to the upper limit.
            if (value.empty() || *end != '\0' || !(seconds > 0) || seconds > 3600) {
                result.ok = false;
                result.error =
                    "--after needs a number of seconds above 0 (at most 3600), not '" + value + "'";
            }
            o.after = static_cast<float>(seconds);
        } else if (Is(arg, "--scene")) {
            std::string value;
            if (!TakeValue(argc, argv, i, value, result)) break;
            if (value != "battle") {
                result.ok = false;
                result.error = "--scene knows only 'battle', not '" + value + "'";
            }
            o.battleScene = true;
        } else if (Is(arg, "--open")) {
            std::string value;
            if (!TakeValue(argc, argv, i, value, result)) break;
            // Remembered so that a value such as "," is refused even when an earlier --open has
            // already added names.
            const size_t before = o.open.size();
            // "Main,BottomBar" takes 0 to 4, goes on at 5, takes up to the end at 14, and stops
            // with start at 15. A missing comma counts as the end of the text, and empty pieces,
            // as in "Main,,BottomBar", are skipped.
            for (size_t start = 0; start <= value.size();) {
                const size_t comma = std::min(value.find(',', start), value.size());
                if (comma > start) o.open.push_back(value.substr(start, comma - start));
                start = comma + 1;
            }
            if (o.open.size() == before) {
                result.ok = false;
                result.error = "--open needs a screen name, not '" + value + "'";
            }
        } else if (Is(arg, "--tap")) {
            std::string value;
            if (!TakeValue(argc, argv, i, value, result)) break;
            // Split at the first comma: "360,640" gives 360 and 640, while "1,2,3" fails because
            // "2,3" is not a whole number.
            const size_t comma = value.find(',');
            int x = 0, y = 0;
            if (comma == std::string::npos || !WholeNumber(value.substr(0, comma), x) ||
                !WholeNumber(value.substr(comma + 1), y)) {
                result.ok = false;
                result.error = "--tap needs a canvas point X,Y in whole numbers, not '" + value + "'";
            }
            o.taps.emplace_back(x, y);
        } else if (std::strcmp(arg, "--debug-menu") == 0) {
            // Matched exactly, as it takes no value: "--debug-menu=1" is not recognised here.
            o.debugMenu = true;
        } else if (afterCommand) {
            // Must come before the help, version and unknown option tests: after a command,
            // "--help" and unfamiliar flags are passed on for the command to judge.
            o.args.emplace_back(arg);
        } else if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            result.showHelp = true;
        } else if (std::strcmp(arg, "--version") == 0) {
            result.showVersion = true;
        } else if (arg[0] == '-') {
            result.ok = false;
            result.error = std::string("unknown option ") + arg;
        } else {
            // The first word that is no option becomes the command; later words land in args.
            o.command = arg;
        }
    }
    return result;
}

// The command list follows kCommands, but the option text is written by hand and has to be kept in
// step with Parse.
std::string Usage(const std::string& program) {
    std::string text = "Usage: " + program + " [options] [command] [arguments]\n\n";
    text += "Spinward: spin the king, build the board with cards, beat the waves.\n\nCommands:\n";
    for (const Command& c : kCommands) {
        char line[160];
        std::snprintf(line, sizeof line, "  %-12s %s\n", c.name, c.summary);
        text += line;
    }
    text +=
        "\nOptions (every command):\n"
        "  --data-dir DIR   read the game content from DIR (default: data/ beside the binary)\n"
        "  --save-dir DIR   keep the save in DIR (default: $SPINWARD_SAVE_DIR, else\n"
        "                   $XDG_DATA_HOME/spinward, else ~/.local/share/spinward)\n"
        "  --seed N         seed the random generator, so runs replay exactly\n"
        "  --debug-menu     show the debug menu (always shown in development builds)\n"
        "  --screenshot FILE\n"
        "                   render offscreen, write FILE (PNG) and exit (without a command)\n"
        "  --frames N       frames to render first (screenshot, bench render)\n"
        "  --after SECONDS  screenshot: game seconds to render first (60 frames a second)\n"
        "  --scene battle   screenshot: the bot plays the battle until the picture (with\n"
        "                   --seed; a fresh save unless --save-dir is given)\n"
        "  --open NAME[,NAME]\n"
        "                   screenshot: open these panels, popups or overlays (Main,\n"
        "                   BottomBar, ...) once the game has started; repeatable\n"
        "  --tap X,Y        screenshot: then tap this canvas point (720 x 1280 units from\n"
        "                   the bottom left); repeatable\n"
        "  --help, -h       show this help\n"
        "  --version        show the version\n";
    return text;
}

// --after wins over --frames, and 90 frames apply when neither is set. An --after of 1.5 gives 90
// frames; 0.004 rounds to 0 and is raised to 1, or to 2 when screens are to be opened.
int ScreenshotFrames(const Options& options) {
    constexpr int kWarmUpFrames = 90;
    const int frames = options.after > 0    ? static_cast<int>(std::lround(options.after * 60))
                       : options.frames > 0 ? options.frames
                                            : kWarmUpFrames;
    return std::max(frames, options.open.empty() ? 1 : 2);
}

int PrepareContent(const Options& options, const std::string& program) {
    if (!options.dataDir.empty()) {
        // The error_code overload does not throw, so a path that cannot be examined is reported
        // like a missing folder.
        std::error_code ec;
        if (!std::filesystem::is_directory(options.dataDir, ec)) {
            std::fprintf(stderr, "%s: content folder '%s' not found\n", program.c_str(),
                         options.dataDir.c_str());
            return kExitBadContent;
        }
        // Has to precede CheckGameContent, so that the check reads the chosen folder.
        engine::Resources::SetDataFolder(options.dataDir);
    }
    // Commands print only what they are for: the loads' informational lines stay out.
    const bool verbose = engine::Log::Verbose();
    engine::Log::SetVerbose(false);
    // The check has logged its fault, naming the file and the field.
    const bool sound = game::CheckGameContent().empty();
    // Put back before the result is returned, so a failed check does not leave the log quiet
    // either.
    engine::Log::SetVerbose(verbose);
    return sound ? kExitOk : kExitBadContent;
}

void SetRenderBench(RenderBench run) {
    renderBench = run;
}

// Help goes to stdout with kExitOk; an unknown command prints the same usage to stderr and returns
// kExitUsage, so scripts can tell them apart.
int RunCommand(const Options& options, const std::string& program) {
    for (const Command& c : kCommands) {
        if (options.command != c.name) continue;
        if (!c.run) {
            std::fputs(Usage(program).c_str(), stdout);
            return kExitOk;
        }
        // Bad content ends the run here with its own exit code, before any handler starts.
        if (const int rc = PrepareContent(options, program); rc != kExitOk) return rc;
        if (c.playsGame) game::OpenGameSave(options.saveDir);
        return c.run(options);
    }
    std::fprintf(stderr, "%s: unknown command '%s'\n\n%s", program.c_str(), options.command.c_str(),
                 Usage(program).c_str());
    return kExitUsage;
}

}  // namespace game::cli
