/*
 * Carries the balance command from its arguments to its exit code. Arguments are parsed, gaps
 * filled with defaults and kings checked against the catalogue before the output folder is made,
 * so a bad request ends before any battle is played. The tasks then go to the pool, whose records
 * feed one report. That report is written as Markdown, JSON and a plot, and its Markdown is
 * printed to stdout while progress goes to stderr.
 */
#include "game/sim/BalanceCommand.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "engine/core/Json.h"
#include "engine/core/WholeFile.h"
#include "game/cli/CommandFlags.h"
#include "game/content/KingAssets.h"
#include "game/sim/BalanceOptions.h"
#include "game/sim/BalancePlot.h"
#include "game/sim/BalancePool.h"
#include "game/sim/BalanceReport.h"
#include "game/sim/ProgressBar.h"

namespace game::sim {
namespace {

constexpr const char* kUsage =
    "usage: spinward balance [--levels 1-16] [--kings all] [--battles 50] [--jobs N] [--out DIR]\n"
    "  --levels L     levels to play: 3, 1-16 or a list such as 1-3,10 (default 1-16)\n"
    "  --kings K      'all' or king names separated by commas (default all)\n"
    "  --battles N    battles of each king at each level (default 50)\n"
    "  --jobs N       worker processes (default: one per core)\n"
    "  --out DIR      where balance.md, balance.json and balance.png go (default ./balance)\n"
    "Every battle plays on a fresh save holding the coins of the wins before its level, seeded by its\n"
    "king, level and number, so a report comes out the same with any --jobs.\n"
    "Exits 1 when a battle was stuck or logged an error.\n";

// Null entries are skipped, and without a KingAssets instance the list is empty.
std::vector<std::string> CatalogueKings() {
    std::vector<std::string> names;
    if (const KingAssets* kings = KingAssets::Instance())
        for (const KingAsset* k : kings->kingAssets)
            if (k) names.push_back(k->name);
    return names;
}

std::string Join(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& n : names) text += (text.empty() ? "" : ",") + n;
    return text;
}

// The levels as the shortest flag value: runs of levels as "a-b".
std::string LevelsText(const std::vector<int>& levels) {
    // Levels 1, 2, 3 and 10 give "1-3,10": the inner loop moves j to the end of a run and i
    // restarts just after it. The list has to be ascending without repeats, as ParseLevelRange
    // leaves it.
    std::string text;
    for (size_t i = 0; i < levels.size();) {
        size_t j = i;
        while (j + 1 < levels.size() && levels[j + 1] == levels[j] + 1) ++j;
        text += (text.empty() ? "" : ",") + std::to_string(levels[i]);
        if (j > i) text += "-" + std::to_string(levels[j]);
        i = j + 1;
    }
    return text;
}

}  // namespace

int RunBalance(const cli::Options& options) {
    // Checked before parsing, so a request for help works even beside faulty arguments.
    if (cli::AsksForHelp(options.args)) {
        std::printf("%s", kUsage);
        return cli::kExitOk;
    }
    BalanceOptions balance;
    std::string error;
    if (!ParseBalanceArgs(options.args, balance, error)) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), kUsage);
        return cli::kExitUsage;
    }
    if (!options.saveDir.empty()) {
        std::fprintf(stderr,
                     "balance: every battle plays on a fresh save of its own; --save-dir does not apply\n");
        return cli::kExitUsage;
    }
    // Empty means --levels was not given, since a successful parse yields at least one level.
    if (balance.levels.empty()) ParseLevelRange("1-16", balance.levels);
    const std::vector<std::string> catalogue = CatalogueKings();
    if (balance.kings.empty()) balance.kings = catalogue;
    // Names must match the catalogue exactly, case included; defaults taken from the catalogue
    // pass trivially.
    for (const std::string& king : balance.kings)
        if (std::find(catalogue.begin(), catalogue.end(), king) == catalogue.end()) {
            std::fprintf(stderr, "balance: no king named '%s' (kings: %s)\n", king.c_str(),
                         Join(catalogue).c_str());
            return cli::kExitUsage;
        }
    // sysconf gives -1 when it cannot tell the number of cores, which max turns into one worker.
    if (balance.jobs == 0) balance.jobs = std::max(1, static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN)));

    std::error_code ec;
    // Made before the battles so that an unusable folder does not cost a whole run. A folder that
    // already exists is no error.
    std::filesystem::create_directories(balance.outDir, ec);
    if (ec || !std::filesystem::is_directory(balance.outDir)) {
        std::fprintf(stderr, "balance: cannot make the folder %s\n", balance.outDir.c_str());
        return cli::kExitFailure;
    }

    // Two levels, three kings and 50 battles make 300 tasks. Battle numbers rise from 0 within
    // each king and level, and BalanceReport::From relies on that order to number stuck battles.
    std::vector<BalanceTask> tasks;
    for (int level : balance.levels)
        for (const std::string& king : balance.kings)
            for (int i = 0; i < balance.battles; ++i) tasks.push_back({king, level, i});
    // The command goes into the report, so --jobs and --out are left out: they do not change the
    // results. Kings listed in another order than the catalogue's are spelled out rather than
    // shortened to "all".
    const std::string command = "spinward balance --levels " + LevelsText(balance.levels) + " --kings " +
                                (balance.kings == catalogue ? std::string("all") : Join(balance.kings)) +
                                " --battles " + std::to_string(balance.battles);
    std::fprintf(stderr, "balance: %zu battles over %d workers\n", tasks.size(), balance.jobs);

    std::vector<BattleRecord> records;
    {
        // The enclosing braces destroy the bar before the report is built and printed.
        ProgressBar progress;
        const int total = static_cast<int>(tasks.size());
        int lastLine = 0;
        records = PlayBalanceBattles(tasks, balance.jobs, [&](int done, const BattleRecord& r) {
            const std::string text = std::to_string(done) + "/" + std::to_string(total) +
                                     " battles (last: level " + std::to_string(r.level) + " " + r.king + " " +
                                     ResultName(r.result) + ")";
            progress.Show(static_cast<double>(done) / total, text);
            // Off a terminal a line for every tenth of the run.
            if (progress.Plain() && (done * 10 / total > lastLine || done == total)) {
                // With 50 battles the tenth rises from 0 to 1 at battle 5, so battles 6 to 9 print
                // nothing and battle 10 prints again.
                lastLine = done * 10 / total;
                std::fprintf(stderr, "balance: %s\n", text.c_str());
            }
        });
    }

    const BalanceReport report = BalanceReport::From(records, balance.kings, balance.levels, balance.battles);
    const std::filesystem::path dir(balance.outDir);
    const std::string md = (dir / "balance.md").string(), json = (dir / "balance.json").string(),
                      png = (dir / "balance.png").string();
    const std::string markdown = report.ToMarkdown(command);
    // The first failure skips the remaining files but leaves those already written. The plot does
    // not fill in the error text, hence the check for an empty one below.
    if (!engine::WriteWholeFile(md, markdown, error) ||
        !engine::WriteWholeFile(json, engine::ToJsonText(report.ToJson(command)) + "\n", error) ||
        !WriteBalancePlot(report, png)) {
        std::fprintf(stderr, "balance: cannot write the report into %s%s%s\n", balance.outDir.c_str(),
                     error.empty() ? "" : ": ", error.c_str());
        return cli::kExitFailure;
    }
    std::printf("%s\nbalance: wrote %s, %s and %s\n", markdown.c_str(), md.c_str(), json.c_str(),
                png.c_str());
    // Only stuck battles and logged errors fail the command; missed balance goals still exit with
    // success.
    return report.Sound() ? cli::kExitOk : cli::kExitFailure;
}

}  // namespace game::sim
