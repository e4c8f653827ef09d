/*
 * Condenses battle records into one cell per king and level and judges the cells against the
 * balance goals. From does the counting once; Find, Spread, Sound and Misses then only read the
 * cells, and ToMarkdown and ToJson turn them into text and data. Both outputs take their missed
 * goals from Misses, so they agree. GoalBand supplies the target for the verdicts here as well as
 * for the plot.
 */
#include "game/sim/BalanceReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace game::sim {
namespace {

// Takes a copy, so sorting leaves the caller's order alone. An even count averages the two middle
// values: 1, 2, 3 and 10 give 2.5. No values give 0.
double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

std::string Percent(double fraction) {
    char text[16];
    std::snprintf(text, sizeof text, "%.0f %%", fraction * 100);
    return text;
}

std::string Fixed(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", value);
    return text;
}

std::string WavesText(const BalanceCell& c) {
    // The losses must already be sorted, since the ends of the list serve as lowest and highest;
    // From sorts them. Losses at waves 4, 6 and 9 of 12 read "6 of 12 (4-9)".
    if (c.wavesInLosses.empty()) return "-";
    const int lo = c.wavesInLosses.front(), hi = c.wavesInLosses.back();
    std::vector<double> waves(c.wavesInLosses.begin(), c.wavesInLosses.end());
    char text[64];
    std::snprintf(text, sizeof text, "%.0f of %d (%d-%d)", Median(waves), c.totalWaves, lo, hi);
    return text;
}

}  // namespace

// The Wilson score interval at 95 % confidence, which stays useful at extreme rates: 50 wins in 50
// battles give about 0.93 to 1, not a width of zero. Without battles nothing is known, so the
// whole range comes back. Wins must not exceed battles, or the root's argument could turn
// negative.
Interval WilsonInterval(int wins, int battles) {
    if (battles <= 0) return {0, 1};
    constexpr double z = 1.959964;
    const double n = battles, p = wins / n, z2 = z * z;
    const double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
    const double half = z * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n)) / (1 + z2 / n);
    // Clamped because rounding can push an end slightly past 0 or 1.
    return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

// The win rate aimed for at a level: 90-100 % up to level 3, 40-70 % from level 10, and a straight
// blend between. Level 6 is 3/7 of the way, which gives about 69-87 %.
Interval GoalBand(int level) {
    constexpr Interval kStart{0.9, 1.0}, kLater{0.4, 0.7};
    constexpr int kEasyUntil = 3, kHardFrom = 10;
    if (level <= kEasyUntil) return kStart;
    if (level >= kHardFrom) return kLater;
    const double t = static_cast<double>(level - kEasyUntil) / (kHardFrom - kEasyUntil);
    return {kStart.low + (kLater.low - kStart.low) * t, kStart.high + (kLater.high - kStart.high) * t};
}

// Every pair of level and king gets a cell, even without records, ordered by level and then by
// king. Each cell scans all the records, so their order matters only for numbering stuck battles.
BalanceReport BalanceReport::From(const std::vector<BattleRecord>& records,
                                  const std::vector<std::string>& kings, const std::vector<int>& levels,
                                  int battles) {
    BalanceReport report;
    report.kings = kings;
    report.levels = levels;
    report.battles = battles;
    for (int level : levels)
        for (const std::string& king : kings) {
            BalanceCell c;
            c.king = king;
            c.level = level;
            std::vector<double> game, player;
            double lives = 0;
            for (const BattleRecord& r : records) {
                if (r.king != king || r.level != level) continue;
                ++c.battles;
                c.errors += r.errors;
                c.totalWaves = std::max(c.totalWaves, r.totalWaves);
                if (r.result == BattleResult::Stuck) {
                    ++c.stuck;
                    // The count was already raised, so this is the battle's number from 0 within
                    // its cell. It equals the task's number as long as the records come in task
                    // order.
                    c.stuckBattles.push_back(c.battles - 1);
                    c.stuckSeeds.push_back(r.seed);
                    // A stuck battle counts as played and so lowers the win rate, but its times
                    // and waves would distort the medians.
                    continue;
                }
                game.push_back(r.gameSeconds);
                player.push_back(r.playerSeconds);
                if (r.result == BattleResult::Won) {
                    ++c.wins;
                    lives += r.kingLives;
                } else {
                    // Any result other than a win or a stuck battle counts as a loss.
                    c.wavesInLosses.push_back(r.waves);
                }
            }
            std::sort(c.wavesInLosses.begin(), c.wavesInLosses.end());
            c.winInterval = WilsonInterval(c.wins, c.battles);
            c.medianGameSeconds = Median(game);
            c.medianPlayerSeconds = Median(player);
            // Lives are averaged over wins alone, with 0 standing in when there are none.
            c.meanLivesInWins = c.wins > 0 ? lives / c.wins : 0;
            report.cells.push_back(std::move(c));
        }
    return report;
}

// The pointer leads into cells, so it holds only while that list is left unchanged. A missing pair
// gives null.
const BalanceCell* BalanceReport::Find(const std::string& king, int level) const {
    for (const BalanceCell& c : cells)
        if (c.king == king && c.level == level) return &c;
    return nullptr;
}

double BalanceReport::Spread(int level) const {
    // The bounds start crossed over, so a level without played cells leaves hi below lo and yields
    // 0. Rates of 0.5, 0.62 and 0.7 yield 0.2.
    double lo = 1, hi = 0;
    for (const BalanceCell& c : cells)
        if (c.level == level && c.battles > 0) {
            lo = std::min(lo, c.WinRate());
            hi = std::max(hi, c.WinRate());
        }
    return hi >= lo ? hi - lo : 0;
}

// Concerns the running of the battles, not their balance: missed goals do not count here. A report
// without cells passes.
bool BalanceReport::Sound() const {
    return std::all_of(cells.begin(), cells.end(),
                       [](const BalanceCell& c) { return c.stuck == 0 && c.errors == 0; });
}

// Battle length is judged for each king, the win rate over all kings of a level together, and the
// spread between them.
std::vector<std::string> BalanceReport::Misses() const {
    std::vector<std::string> misses;
    for (int level : levels) {
        const std::string at = "level " + std::to_string(level) + ": ";
        double wins = 0, played = 0;
        for (const BalanceCell& c : cells)
            if (c.level == level) {
                wins += c.wins;
                played += c.battles;
                // A cell whose battles were all stuck has a median of 0 and would wrongly read as
                // too short. The message spells out its range, so it has to change along with the
                // two constants.
                if (c.battles > c.stuck &&
                    (c.medianPlayerSeconds < kMinPlayerSeconds || c.medianPlayerSeconds > kMaxPlayerSeconds))
                    misses.push_back(at + c.king + "'s battles last " + Fixed(c.medianPlayerSeconds) +
                                     " player seconds, not 180-480");
            }
        const Interval band = GoalBand(level);
        const double rate = played > 0 ? wins / played : 0;
        // The small tolerance keeps a rate exactly on the edge of the band from being reported
        // through rounding error.
        if (played > 0 && (rate < band.low - 1e-9 || rate > band.high + 1e-9))
            misses.push_back(at + "the bot wins " + Percent(rate) + ", not " + Percent(band.low) + "-" +
                             Percent(band.high));
        if (Spread(level) > kKingSpread + 1e-9)
            misses.push_back(at + "the kings' win rates lie " + Percent(Spread(level)) +
                             " apart, more than " + Percent(kKingSpread));
    }
    return misses;
}

std::string BalanceReport::ToMarkdown(const std::string& command) const {
    std::string md = "# Balance report\n\n`" + command + "`: " + std::to_string(battles) +
                     " battles of each king at each level, each on a fresh save holding the coins of the "
                     "wins before it (the bot's menu walk spends them on talent cards).\n\n";
    md +=
        "| level | king | win rate | 95 % interval | median game s | median player s | waves reached in "
        "losses | "
        "king lives left in wins |\n";
    md += "|---:|---|---:|---:|---:|---:|---|---:|\n";
    for (const BalanceCell& c : cells) {
        char lives[16];
        // Without wins the format is a bare dash and printf ignores the extra argument.
        std::snprintf(lives, sizeof lives, c.wins > 0 ? "%.1f" : "-", c.meanLivesInWins);
        md += "| " + std::to_string(c.level) + " | " + c.king + " | " + Percent(c.WinRate()) + " (" +
              std::to_string(c.wins) + "/" + std::to_string(c.battles) + ") | " + Percent(c.winInterval.low) +
              "-" + Percent(c.winInterval.high) + " | " + Fixed(c.medianGameSeconds) + " | " +
              Fixed(c.medianPlayerSeconds) + " | " + WavesText(c) + " | " + lives + " |\n";
    }
    md += "\n| level | all kings | goal | kings' spread |\n|---:|---:|---:|---:|\n";
    for (int level : levels) {
        // Wins and battles are summed before dividing, as in Misses, so the rate shown is the one
        // judged there.
        int wins = 0, n = 0;
        for (const BalanceCell& c : cells)
            if (c.level == level) {
                wins += c.wins;
                n += c.battles;
            }
        const Interval band = GoalBand(level);
        md += "| " + std::to_string(level) + " | " + Percent(n ? static_cast<double>(wins) / n : 0) + " | " +
              Percent(band.low) + "-" + Percent(band.high) + " | " + Percent(Spread(level)) + " |\n";
    }
    const std::vector<std::string> misses = Misses();
    md += misses.empty() ? "\nEvery goal met.\n" : "\nGoals missed:\n\n";
    for (const std::string& m : misses) md += "- " + m + "\n";
    if (!Sound()) md += "\nSome battles were stuck or logged errors: see the JSON report.\n";
    // Lists stuck battles one by one with number and seed. Battles that only logged errors get no
    // line of their own, just the general note above.
    for (const BalanceCell& c : cells)
        for (size_t i = 0; i < c.stuckBattles.size(); ++i)
            md += "- stuck: " + c.king + "'s battle " + std::to_string(c.stuckBattles[i]) + " at level " +
                  std::to_string(c.level) + " (seed " + std::to_string(c.stuckSeeds[i]) + ")\n";
    return md;
}

// Holds the figures unrounded, unlike the Markdown, along with the error counts and the full list
// of waves in losses. A median or mean of 0 can also mean that there was nothing to measure, so
// read it beside the counts.
engine::Json BalanceReport::ToJson(const std::string& command) const {
    engine::Json list = engine::Json::array();
    for (const BalanceCell& c : cells) {
        engine::Json o = engine::Json::object();
        o["level"] = c.level;
        o["king"] = c.king;
        o["battles"] = c.battles;
        o["wins"] = c.wins;
        o["stuck"] = c.stuck;
        o["stuckBattles"] = c.stuckBattles;
        o["stuckSeeds"] = c.stuckSeeds;
        o["errors"] = c.errors;
        o["winRate"] = c.WinRate();
        o["winRateLow"] = c.winInterval.low;
        o["winRateHigh"] = c.winInterval.high;
        o["medianGameSeconds"] = c.medianGameSeconds;
        o["medianPlayerSeconds"] = c.medianPlayerSeconds;
        o["totalWaves"] = c.totalWaves;
        o["wavesInLosses"] = c.wavesInLosses;
        o["meanKingLivesInWins"] = c.meanLivesInWins;
        list.push_back(std::move(o));
    }
    // Created as an array up front, so it remains a list even when no goal was missed.
    engine::Json misses = engine::Json::array();
    for (const std::string& m : Misses()) misses.push_back(m);
    engine::Json report = engine::Json::object();
    report["command"] = command;
    report["battlesPerCell"] = battles;
    report["cells"] = std::move(list);
    report["goalsMissed"] = std::move(misses);
    return report;
}

}  // namespace game::sim
