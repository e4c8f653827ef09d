/*
 * Turns the text of the balance flags into a BalanceOptions. ParseBalanceArgs has the flags split
 * into name and value pairs, then checks and stores each in turn, handing level lists to
 * ParseLevelRange. Values go straight into the caller's options, so after a failure these may be
 * half filled and should be dropped. Whether a king exists is left to RunBalance.
 */
#include "game/sim/BalanceOptions.h"

#include <algorithm>
#include <charconv>

#include "game/cli/CommandFlags.h"

namespace game::sim {
namespace {

// The highest level a range may name: far above any campaign, low enough that a typo does not
// queue millions of battles.
constexpr int kMaxLevel = 1000;

// The number must take up the whole text: "12x" fails because parsing stops at the x, although out
// already holds 12. Leading spaces, a plus sign and values too big for an int fail as well.
bool ReadWhole(const std::string& text, int& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && p == text.data() + text.size();
}

// Empty parts are kept, so "a,,b" gives three parts and an empty text gives one. The callers count
// on this to reject stray commas.
std::vector<std::string> Split(const std::string& text, char by) {
    std::vector<std::string> parts;
    size_t from = 0;
    for (size_t at; (at = text.find(by, from)) != std::string::npos; from = at + 1)
        parts.push_back(text.substr(from, at - from));
    parts.push_back(text.substr(from));
    return parts;
}

}  // namespace

bool ParseLevelRange(const std::string& text, std::vector<int>& out) {
    std::vector<int> levels;
    for (const std::string& part : Split(text, ',')) {
        // Splitting at the first dash rejects "-3", whose left side is empty, and "1-3-5", whose
        // right side "3-5" is no number.
        const size_t dash = part.find('-');
        int first = 0, last = 0;
        if (dash == std::string::npos) {
            if (!ReadWhole(part, first)) return false;
            last = first;
        } else if (!ReadWhole(part.substr(0, dash), first) || !ReadWhole(part.substr(dash + 1), last)) {
            return false;
        }
        // Tested before the loop, so a huge range is refused before it fills memory.
        if (first < 1 || last < first || last > kMaxLevel) return false;
        for (int l = first; l <= last; ++l) levels.push_back(l);
    }
    // Overlapping parts merge here: "3,1-4" becomes 1, 2, 3, 4.
    std::sort(levels.begin(), levels.end());
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    // The caller's list is replaced only on success.
    out = std::move(levels);
    return true;
}

bool ParseBalanceArgs(const std::vector<std::string>& args, BalanceOptions& out, std::string& error) {
    std::vector<cli::Flag> flags;
    if (!cli::ReadFlags(args, {"--levels", "--kings", "--battles", "--jobs", "--out"}, "balance", flags,
                        error))
        return false;
    for (const auto& [name, value] : flags) {
        if (name == "--levels" && !ParseLevelRange(value, out.levels)) {
            error = "balance: --levels needs levels from 1 such as 3, 1-16 or 1-3,10, not '" + value + "'";
            return false;
        }
        if (name == "--kings") {
            // "all" leaves the list empty, which RunBalance fills from the catalogue. Repeated
            // names are dropped, as they would queue the same battles twice.
            out.kings.clear();
            if (value != "all")
                for (const std::string& king : Split(value, ','))
                    if (std::find(out.kings.begin(), out.kings.end(), king) == out.kings.end())
                        out.kings.push_back(king);
            if (value.empty() || std::find(out.kings.begin(), out.kings.end(), "") != out.kings.end()) {
                error = "balance: --kings needs 'all' or king names separated by commas, not '" + value + "'";
                return false;
            }
        }
        // Zero is refused, which keeps a jobs value of 0 free to mean that the flag was not given.
        if ((name == "--battles" && (!ReadWhole(value, out.battles) || out.battles < 1)) ||
            (name == "--jobs" && (!ReadWhole(value, out.jobs) || out.jobs < 1))) {
            error = "balance: " + name + " needs a positive whole number, not '" + value + "'";
            return false;
        }
        if (name == "--out") {
            if (value.empty()) {
                error = "balance: --out needs a folder";
                return false;
            }
            out.outDir = value;
        }
    }
    return true;
}

}  // namespace game::sim
