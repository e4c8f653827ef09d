/*
 * Runs the bot's battles from the command line and turns their outcome into an exit code. RunSim
 * parses the flags, settles which save folder to use and hands over to PlayOnSave, which opens the
 * save, writes the chosen level and king into it, plays the battles in one session and reports
 * them. RunBattleBench skips the folder and plays a single battle on a store in memory to measure
 * speed and memory. In both, the save must be in place before the choices are written, and the
 * choices before the session starts. Reports go to stdout, while progress and complaints go to
 * stderr.
 */
#include "game/sim/SimCommand.h"

#include <sys/resource.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/WholeFile.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/MemoryStore.h"
#include "engine/time/Time.h"
#include "game/audio/GameAudio.h"
#include "game/cli/CommandFlags.h"
#include "game/content/KingAssets.h"
#include "game/flow/GameStartup.h"
#include "game/save/PlayerData.h"
#include "game/save/SaveLocation.h"
#include "game/save/TemporarySaveDir.h"
#include "game/sim/Bot.h"
#include "game/sim/BotDice.h"
#include "game/sim/ProgressBar.h"
#include "game/sim/SimSession.h"

namespace game::sim {
namespace {

constexpr const char* kSimUsage =
    "usage: spinward [--seed S] [--save-dir DIR] sim [--battles N] [--level L] [--king NAME] [--json FILE]\n"
    "  --battles N   battles to play back to back (default 1)\n"
    "  --level L     the level of the first battle, from 1 (default: the save's)\n"
    "  --king NAME   the king to play (default: the save's)\n"
    "  --json FILE   write the report as JSON\n"
    "  --save-dir    the save to play on (default: a fresh temporary folder, removed at the end)\n"
    "Exits 1 when a battle is stuck (no result in two hours of game time or five minutes of wall-clock time) "
    "or an error was logged.\n";

// The whole text must be one number above zero: "3x" stops before the end, "0" and "-2" parse but
// fail the last test, and a number too big for an int sets the error code. A refused text may
// still have changed `out`, so callers drop it on false.
bool ReadPositive(const std::string& text, int& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && p == text.data() + text.size() && out > 0;
}

// Applies --level and --king to the save before the first battle; false (message printed) for a
// king the catalogue does not have.
bool ApplyChoices(const SimOptions& sim) {
    // Levels count from 1 on the command line but from 0 in the save, so --level 3 stores 2. Zero
    // or less leaves the save's own level.
    if (sim.level > 0) PlayerData::Levels::SelectedLevelIdx.value(sim.level - 1);
    if (sim.king.empty()) return true;
    const KingAssets* kings = KingAssets::Instance();
    if (!kings || !kings->GetKingAsset(sim.king)) {
        std::string names;
        if (kings)
            for (const KingAsset* k : kings->kingAssets)
                if (k) names += (names.empty() ? "" : ", ") + k->name;
        std::fprintf(stderr, "sim: no king named '%s' (kings: %s)\n", sim.king.c_str(), names.c_str());
        return false;
    }
    PlayerData::Cards::selectedKing.value(sim.king);
    // A selected king is an owned king.
    std::vector<std::string> unlocked = PlayerData::Cards::unlockedKings.value();
    // Added only when absent, so repeated runs on one save don't list the king twice.
    if (std::find(unlocked.begin(), unlocked.end(), sim.king) == unlocked.end()) {
        unlocked.push_back(sim.king);
        PlayerData::Cards::unlockedKings.value(unlocked);
    }
    return true;
}

}  // namespace

// Stops at the first bad flag with the message in `error`; `out` may then be half filled and is
// not to be used.
bool ParseSimArgs(const std::vector<std::string>& args, SimOptions& out, std::string& error) {
    std::vector<cli::Flag> flags;
    if (!cli::ReadFlags(args, {"--battles", "--level", "--king", "--json"}, "sim", flags, error))
        return false;
    for (const auto& [name, value] : flags) {
        // The name is tested first, so the number is read, and written straight into `out`, only
        // for its own flag.
        if (name == "--battles" && !ReadPositive(value, out.battles)) {
            error = "sim: --battles needs a positive whole number, not '" + value + "'";
            return false;
        }
        if (name == "--level" && !ReadPositive(value, out.level)) {
            error = "sim: --level needs a level number from 1, not '" + value + "'";
            return false;
        }
        if ((name == "--king" || name == "--json") && value.empty()) {
            error = "sim: " + name + " needs a value";
            return false;
        }
        if (name == "--king") out.king = value;
        if (name == "--json") out.jsonFile = value;
    }
    return true;
}

namespace {

// Plays the sim's battles on the save in `saveDir` and reports them.
int PlayOnSave(const SimOptions& sim, const cli::Options& options, const std::string& saveDir,
               bool temporary) {
    if (!OpenGameSave(saveDir)) {
        std::fprintf(stderr, "sim: cannot open the save in %s\n", saveDir.c_str());
        return cli::kExitFailure;
    }
    if (!ApplyChoices(sim)) return cli::kExitUsage;
    std::fprintf(stderr, "sim: save in %s%s\n", saveDir.c_str(),
                 temporary ? " (removed when the run ends)" : "");

    // Without --seed each run draws its own; the number is kept in every battle's record.
    const uint64_t seed = options.seed ? *options.seed : std::random_device{}();
    // The game's info lines would drown the report; warnings and errors still show.
    engine::Log::SetVerbose(false);
    SimReport report;
    {
        // The feedback services the window uses (sounds, flashes and pops, floating texts) run here
        // too, so the sim plays, and logs, what a player's game does.
        FeedbackServices feedback;
        // Declared after the feedback services and so destroyed before them: they last as long as
        // the session does.
        SimSession session(seed);
        if (!session.Start()) {
            std::fprintf(stderr, "sim: the game did not start\n");
            return cli::kExitFailure;
        }
        ProgressBar progress;
        // The battle under way counts by the waves it has beaten.
        auto show = [&](int done, int waves, int total) {
            // The total is 0 until the first progress call, hence the guard against dividing by
            // it. With 4 battles, one done and 3 of 6 waves beaten, the bar stands at (1 + 0.5) /
            // 4 = 0.375.
            const double battle = total > 0 ? static_cast<double>(waves) / total : 0;
            progress.Show((done + battle) / sim.battles,
                          "battle " + std::to_string(done + 1) + "/" + std::to_string(sim.battles) +
                              ", wave " + std::to_string(waves) + "/" + std::to_string(total));
        };
        for (int i = 0; i < sim.battles; ++i) {
            // Each battle has its own seed, so any one of them replays from the same save.
            const uint64_t battleSeed = seed + static_cast<uint64_t>(i);
            // The session was already built with the first battle's seed, so only later ones
            // reseed, and both generators must be set together. Seed 7 with three battles gives 7,
            // 8 and 9.
            if (i > 0) {
                engine::Random::Seed(battleSeed);
                BotDice::Seed(battleSeed);
            }
            session.onProgress = [&](int waves, int total) { show(i, waves, total); };
            show(i, 0, 0);
            BattleRecord record = session.PlayBattle();
            record.seed = battleSeed;
            // The bar is wiped first, or the result line would land on top of it where stdout and
            // stderr share a terminal. The flush lets a reader of a pipe see each battle as it
            // ends.
            progress.Clear();
            std::printf("%s\n", SimReport::Line(record).c_str());
            std::fflush(stdout);
            report.battles.push_back(std::move(record));
        }
        // Asked inside this block because the bot comes from the session, which ends with it.
        if (Bot* bot = session.bot(); bot && !bot->Shortcuts().empty()) {
            std::string steps;
            for (const std::string& s : bot->Shortcuts()) steps += (steps.empty() ? "" : ", ") + s;
            std::fprintf(stderr, "sim: steps taken without a screen: %s\n", steps.c_str());
        }
    }
    // Read after the session has ended but while the save is still open; RunSim closes it only
    // once this function returns.
    report.save = ReadSave();
    std::printf("%s\n", report.SummaryLine().c_str());
    std::string error;
    // The summary is already printed here, so a failed write loses only the file, though it still
    // fails the run.
    if (!sim.jsonFile.empty() &&
        !engine::WriteWholeFile(sim.jsonFile, engine::ToJsonText(report.ToJson()) + "\n", error)) {
        std::fprintf(stderr, "sim: %s\n", error.c_str());
        return cli::kExitFailure;
    }
    return report.Sound() ? cli::kExitOk : cli::kExitFailure;
}

}  // namespace

int RunSim(const cli::Options& options) {
    if (cli::AsksForHelp(options.args)) {
        std::printf("%s", kSimUsage);
        return cli::kExitOk;
    }
    SimOptions sim;
    std::string error;
    if (!ParseSimArgs(options.args, sim, error)) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), kSimUsage);
        return cli::kExitUsage;
    }
    // A save of the run's own unless --save-dir names one; it goes when the run ends.
    std::optional<TemporarySaveDir> temporary;
    std::string saveDir = options.saveDir;
    if (saveDir.empty()) {
        // The folder is held by the optional outside this block, so it lasts until RunSim returns.
        saveDir = temporary.emplace().Path();
        if (saveDir.empty()) {
            std::fprintf(stderr, "sim: cannot make a temporary save folder\n");
            return cli::kExitFailure;
        }
    }
    const int rc = PlayOnSave(sim, options, saveDir, temporary.has_value());
    // Closed on every outcome of PlayOnSave, and before `temporary` goes out of scope and takes
    // its folder along. The exit code is kept in `rc` for that reason.
    CloseGameSave();
    return rc;
}

int RunBattleBench(const cli::Options& options) {
    // The bot's battle of one fixed level and seed, on a save of its own in memory, so the figure
    // follows the code; a content change that alters the level's waves changes it too.
    constexpr int kLevel = 3;
    constexpr uint64_t kSeed = 1;
    if (!options.args.empty() && options.args.size() > 1) {
        std::fprintf(stderr, "bench battle: takes no arguments\n");
        return cli::kExitUsage;
    }
    // Must come before the king and level are set below, since those writes go to the store in
    // use.
    UseStore(std::make_shared<engine::MemoryStore>());
    if (const KingAssets* kings = KingAssets::Instance();
        kings && !kings->kingAssets.empty() && kings->kingAssets.front())
        PlayerData::Cards::SetFirstKing(kings->kingAssets.front()->name);
    PlayerData::Levels::SelectedLevelIdx.value(kLevel - 1);
    engine::Log::SetVerbose(false);
    BattleRecord record;
    {
        // A --seed on the command line replaces the fixed one, and the figures then belong to
        // another battle.
        SimSession session(options.seed ? *options.seed : kSeed);
        if (!session.Start()) {
            std::fprintf(stderr, "bench battle: the game did not start\n");
            return cli::kExitFailure;
        }
        record = session.PlayBattle();
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // 600 game seconds played in 4 wall seconds give 150; a battle without measured wall time
    // shows 0 instead of dividing by it.
    const double speed = record.wallSeconds > 0 ? record.gameSeconds / record.wallSeconds : 0;
    std::printf("bench battle: %s\n", SimReport::Line(record).c_str());
    std::printf("  speed: %.1f game seconds per wall second\n", speed);
    // Linux gives the peak in KiB, so 204800 prints as 200.0 MiB. It covers the whole process,
    // start-up included.
    std::printf("  peak memory: %.1f MiB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    // A lost battle still exits with success; only a stuck one or logged errors fail the bench.
    return record.result == BattleResult::Stuck || record.errors > 0 ? cli::kExitFailure : cli::kExitOk;
}

}  // namespace game::sim
