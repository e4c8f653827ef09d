#pragma once
// The command line shared by every front end: global options, then a command and its arguments.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace game::cli {

struct Options {
    std::string dataDir;  // content folder; empty: the data/ beside the binary
    std::string saveDir;  // save folder; empty: SPINWARD_SAVE_DIR, else the XDG data folder
    std::optional<uint64_t> seed;
    bool debugMenu = false;
    std::string screenshot;         // --screenshot FILE: render offscreen, write the PNG and exit
    int frames = 0;                 // --frames N: frames to render first (0: the front end's default)
    float after = 0;                // --after SECONDS: game seconds to render first (60 frames each)
    bool battleScene = false;       // --scene battle: the bot plays the battle the screenshot shows
    std::vector<std::string> open;  // --open NAME[,NAME]: screens the screenshot opens once the game started
    // --tap X,Y: canvas points (reference units, from the bottom left) the screenshot taps after
    // opening its screens, in order
    std::vector<std::pair<int, int>> taps;
    std::string command;            // empty: the front end's default (the window, or help headless)
    std::vector<std::string> args;  // what follows the command
};

struct ParseResult {
    Options options;
    bool ok = true;
    bool showHelp = false;
    bool showVersion = false;
    std::string error;
};

ParseResult Parse(int argc, char** argv);
std::string Usage(const std::string& program);

// The frames a screenshot renders before its picture, the taps' own frames not counted: --after's
// game time, else --frames, else a warm-up; screens named by --open need a frame after the first.
int ScreenshotFrames(const Options& options);

// Exit codes used by every command.
constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
constexpr int kExitBadContent = 2;  // a content file is broken or a content folder is missing

// Selects the content folder (--data-dir) and checks the content; on a fault the one message
// naming the file and the field has been written and kExitBadContent is returned.
int PrepareContent(const Options& options, const std::string& program);

// A front end that can draw sets what "bench render" runs; without one that command fails.
using RenderBench = int (*)(const Options&);
void SetRenderBench(RenderBench run);

// Runs a headless command; prints a usage error and returns kExitUsage for an unknown one. Every
// command but "help" starts with PrepareContent.
int RunCommand(const Options& options, const std::string& program);

}  // namespace game::cli
