// `spinward balance` as a maintainer's shell runs it: bad flags refused, and a small report that
// comes out the same over one worker or several.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Json.h"
#include "support/RunBinary.h"
#include "support/TempDir.h"

namespace {

TEST(BalanceCommandTest, BadFlagsExitWithTheUsageCode) {
    for (const char* args : {"balance --levels 0", "balance --kings Nobody", "balance --battles x",
                             "balance --jobs 0", "balance --frobnicate", "--save-dir /tmp/x balance"}) {
        std::string output;
        EXPECT_EQ(testing_support::RunBinary(args, output), 2) << args << "\n" << output;
        EXPECT_NE(output.find("balance: "), std::string::npos) << args << "\n" << output;
    }
}

// Each battle's seed is its own and each plays in a fresh worker: the workers' number and the
// order in which they finish change nothing in the report.
TEST(BalanceCommandTest, TheReportIsTheSameOverOneWorkerOrSeveral) {
    std::string reports[2];
    const char* jobs[2] = {"1", "3"};
    for (int i = 0; i < 2; ++i) {
        testing_support::TempDir dir;
        const std::string out = (dir.Path() / "report").string();
        std::string output;
        ASSERT_EQ(testing_support::RunBinary(
                      std::string("balance --levels 1-2 --kings Warden --battles 2 --jobs ") + jobs[i] +
                          " --out " + out,
                      output),
                  0)
            << output;
        const std::optional<std::string> json = engine::ReadTextFile(out + "/balance.json");
        const std::optional<std::string> md = engine::ReadTextFile(out + "/balance.md");
        const std::optional<std::string> png = engine::ReadTextFile(out + "/balance.png");
        ASSERT_TRUE(json && md && png) << output;
        EXPECT_EQ(png->substr(0, 4), "\x89PNG");
        const std::optional<engine::Json> parsed = engine::ParseJson(*json);
        ASSERT_TRUE(parsed) << *json;
        ASSERT_EQ((*parsed)["cells"].size(), 2u) << *json;
        EXPECT_EQ((*parsed)["cells"][0]["battles"], 2);
        EXPECT_EQ((*parsed)["cells"][1]["level"], 2);
        EXPECT_NE(md->find("| 2 | Warden |"), std::string::npos) << *md;
        reports[i] = *json;
    }
    EXPECT_EQ(reports[0], reports[1]);
}

}  // namespace
