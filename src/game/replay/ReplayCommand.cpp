/*
 * Turns a replay file into an exit code by playing the battle again and comparing how it ends.
 * RunReplay parses the arguments, has LoadReplay decode the file and refuse another build's, then
 * takes one of two routes. With --watch it hands the replay to the callback stored by
 * SetReplayWatch, which must have been set by then; otherwise it builds its own scene and loop and
 * calls PlayReplay. PlayReplay steps the player to its end and sets the result reached against the
 * one stored in the file.
 */
#include "game/replay/ReplayCommand.h"

#include <chrono>
#include <cstdio>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "game/audio/GameAudio.h"
#include "game/replay/ReplayPlayer.h"
#include "game/sim/SimReport.h"

namespace game::replay {
namespace {

constexpr const char* kUsage =
    "usage: spinward replay FILE [--watch]\n"
    "  plays a recorded battle (the save folder's replays/ keeps the last 20) and prints its result\n"
    "  --watch   play it in the window\n"
    "Exits 1 when the battle goes otherwise than recorded, 2 when the file cannot be played.\n";

// Null until a front end calls SetReplayWatch; RunReplay tests it before calling.
ReplayWatch watch = nullptr;

// The result comes in separately from the replay, so the same function describes both the battle
// just played and the recorded one.
sim::BattleRecord Record(const Replay& r, const ReplayResult& result, double wallSeconds) {
    sim::BattleRecord b;
    b.seed = r.seed;
    b.level = r.level;
    b.king = r.king;
    b.opponent = r.opponent;
    b.result = result.won ? sim::BattleResult::Won : sim::BattleResult::Lost;
    b.waves = result.waves;
    b.totalWaves = result.totalWaves;
    b.kingLives = result.kingLives;
    b.unitsBuilt = result.unitsBuilt;
    b.gameSeconds = result.gameSeconds;
    b.wallSeconds = wallSeconds;
    return b;
}

// gameSeconds is left out: a difference in it alone still counts as the same battle.
bool SameBattle(const ReplayResult& a, const ReplayResult& b) {
    return a.won == b.won && a.waves == b.waves && a.totalWaves == b.totalWaves &&
           a.kingLives == b.kingLives && a.unitsBuilt == b.unitsBuilt;
}

}  // namespace

void SetReplayWatch(ReplayWatch w) {
    watch = w;
}

// The replay is decoded into `out` before the build is compared, so `out` is meant for use only
// when this returns kExitOk.
int LoadReplay(const std::string& path, Replay& out) {
    const std::optional<std::string> bytes = engine::ReadTextFile(path);
    if (!bytes) {
        std::fprintf(stderr, "replay: cannot read %s\n", path.c_str());
        return cli::kExitUsage;
    }
    std::string error;
    if (DecodeReplay(*bytes, out, error) != DecodeStatus::Ok) {
        std::fprintf(stderr, "replay: %s: refused, %s\n", path.c_str(), error.c_str());
        return cli::kExitUsage;
    }
    // Another build plays another battle from the same input: say so rather than diverge.
    if (out.gameVersion != GameVersion() || out.contentHash != ContentHash()) {
        std::fprintf(stderr,
                     "replay: %s was recorded by another version of the game (version %s, content %s; "
                     "this is version %s, content %s) and cannot be played here\n",
                     path.c_str(), out.gameVersion.c_str(), out.contentHash.c_str(), GameVersion().c_str(),
                     ContentHash().c_str());
        return cli::kExitUsage;
    }
    return cli::kExitOk;
}

int PlayReplay(const Replay& replay, engine::Scene& scene, engine::FrameLoop& loop, const WatchFrame& frame) {
    const auto wallStart = std::chrono::steady_clock::now();
    int rc = cli::kExitOk;
    {
        // Hit stops and slow motion change game time: the battle needs the feedback it had.
        FeedbackServices feedback;
        // Declared after the feedback services, so it is destroyed before them on each way out of
        // this block.
        ReplayPlayer player(replay, scene, loop);
        if (!player.Start()) {
            std::fprintf(stderr, "replay: the game did not start\n");
            return cli::kExitFailure;
        }
        // When `frame` returns false the play stops at once with kExitOk, and no result is printed
        // or compared.
        while (player.Step())
            if (frame && !frame()) return cli::kExitOk;
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        if (!player.HasResult()) {
            std::fprintf(stderr, "replay: the recorded frames ended before the battle did (%zu frames)\n",
                         replay.deltas.size());
            return cli::kExitFailure;
        }
        std::printf("%s\n", sim::SimReport::Line(Record(replay, player.Result(), wall)).c_str());
        // The line for the battle as played has already gone to stdout; on a mismatch the recorded
        // one goes to stderr, with 0 wall seconds because a replay stores none.
        if (!SameBattle(player.Result(), replay.result)) {
            std::fprintf(stderr, "replay: the battle went otherwise than recorded: %s\n",
                         sim::SimReport::Line(Record(replay, replay.result, 0)).c_str());
            rc = cli::kExitFailure;
        }
    }
    return rc;
}

int RunReplay(const cli::Options& options) {
    std::string file;
    bool watchIt = false;
    for (const std::string& a : options.args) {
        if (a == "--help" || a == "-h") {
            std::printf("%s", kUsage);
            return cli::kExitOk;
        }
        // The option may stand before or after the file. A second file name, an empty argument or
        // another dash option falls through to the usage error.
        if (a == "--watch")
            watchIt = true;
        else if (file.empty() && !a.empty() && a[0] != '-')
            file = a;
        else {
            std::fprintf(stderr, "replay: unexpected argument %s\n%s", a.c_str(), kUsage);
            return cli::kExitUsage;
        }
    }
    if (file.empty()) {
        std::fprintf(stderr, "replay: name the replay file\n%s", kUsage);
        return cli::kExitUsage;
    }
    Replay replay;
    // Loaded before the watch check, so a bad file gives its own exit code even where the front
    // end cannot draw.
    if (const int rc = LoadReplay(file, replay); rc != cli::kExitOk) return rc;
    if (watchIt) {
        if (!watch) {
            std::fprintf(stderr, "replay --watch: this front end cannot draw\n");
            return cli::kExitFailure;
        }
        return watch(options, replay);
    }
    engine::Log::SetVerbose(false);
    engine::Scene scene;
    engine::FrameLoop loop(scene);
    return PlayReplay(replay, scene, loop, nullptr);
}

}  // namespace game::replay
