// The balance command's own arguments: level ranges, king lists and counts, checked.
#include <gtest/gtest.h>

#include "game/sim/BalanceOptions.h"

namespace {

using game::sim::BalanceOptions;
using game::sim::ParseBalanceArgs;

// Parses each row into fresh options, so no flag carries over, then checks either the error's
// prefix or every field.
TEST(BalanceOptionsTest, ReadsEachArgumentAndRefusesBadOnes) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        std::vector<int> levels;
        std::vector<std::string> kings;
        // What a row expects when it doesn't name the flag. A changed default in the parser must
        // be changed here too.
        int battles = 50, jobs = 0;
        std::string out = "balance";
    };
    // Levels come back sorted and without repeats: "10,1-3,2" gives 1, 2, 3, 10. Kings keep the
    // order they were first named in, and a later "all" empties the list again. Backward or open
    // ranges and a trailing comma refuse the whole argument.
    const Case cases[] = {
        {{}, true, {}, {}},
        {{"--levels", "1-4"}, true, {1, 2, 3, 4}, {}},
        {{"--levels=10,1-3,2"}, true, {1, 2, 3, 10}, {}},
        {{"--kings", "Warden,Huntress,Warden"}, true, {}, {"Warden", "Huntress"}},
        {{"--kings", "Warden", "--kings", "all"}, true, {}, {}},
        {{"--battles", "7", "--jobs=3", "--out", "r"}, true, {}, {}, 7, 3, "r"},
        {{"--levels", "0-3"}, false, {}, {}},
        {{"--levels", "4-2"}, false, {}, {}},
        {{"--levels", "1-"}, false, {}, {}},
        {{"--levels", "1-100000"}, false, {}, {}},
        {{"--kings", "Warden,"}, false, {}, {}},
        {{"--kings="}, false, {}, {}},
        {{"--battles", "0"}, false, {}, {}},
        {{"--jobs", "two"}, false, {}, {}},
        {{"--out="}, false, {}, {}},
        {{"--levels"}, false, {}, {}},
        {{"--seed", "3"}, false, {}, {}},
    };
    for (const Case& c : cases) {
        BalanceOptions o;
        std::string error;
        const bool ok = ParseBalanceArgs(c.args, o, error);
        const std::string what =
            c.args.empty() ? "(none)" : c.args.front() + (c.args.size() > 1 ? " " + c.args[1] : "");
        ASSERT_EQ(ok, c.ok) << what << ": " << error;
        if (!ok) {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // check.
            EXPECT_EQ(error.rfind("balance: ", 0), 0u) << what << ": " << error;
            continue;
        }
        EXPECT_EQ(o.levels, c.levels) << what;
        EXPECT_EQ(o.kings, c.kings) << what;
        EXPECT_EQ(o.battles, c.battles) << what;
        EXPECT_EQ(o.jobs, c.jobs) << what;
        EXPECT_EQ(o.outDir, c.out) << what;
    }
}

}  // namespace
