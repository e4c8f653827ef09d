/*
 * Feeds argument lists to the command line parser and compares the options, error texts and frame
 * counts that come back. A helper puts a program name in front of the list, because Parse takes a
 * whole argv. The last test leaves the parser aside and runs the built program for its exit codes
 * and printed text.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/cli/CommandLine.h"
#include "support/RunBinary.h"

using namespace game::cli;
using testing_support::RunBinary;

namespace {

// The pointers in argv point into args, which dies on return, so a ParseResult has to hold copies
// of what it keeps. The name goes in first because a later insert would move the strings under
// those pointers.
ParseResult ParseArgs(std::vector<std::string> args) {
    args.insert(args.begin(), "spinward");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return Parse(static_cast<int>(argv.size()), argv.data());
}

}  // namespace

TEST(CommandLine, GlobalOptionsAnywhereAndTheRestBelongsToTheCommand) {
    // The first bare word, save, becomes the command. --save-dir is still picked out after it,
    // while --yes goes to the command instead of being refused.
    const ParseResult r = ParseArgs({"--seed", "7", "save", "dump", "--save-dir=/tmp/x", "--yes"});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.options.command, "save");
    EXPECT_EQ(*r.options.seed, 7u);
    EXPECT_EQ(r.options.saveDir, "/tmp/x");
    EXPECT_EQ(r.options.args, (std::vector<std::string>{"dump", "--yes"}));
}

TEST(CommandLine, OpenCollectsNamesRepeatedOrCommaSeparated) {
    // Empty pieces between commas are dropped, so ",Leaderboard," adds a single name.
    const ParseResult r =
        ParseArgs({"--open", "Main,BottomBar", "--open=KingSelect", "--open", ",Leaderboard,"});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.options.open, (std::vector<std::string>{"Main", "BottomBar", "KingSelect", "Leaderboard"}));
    const ParseResult taps = ParseArgs({"--tap", "360,250", "--tap=10,-4"});
    ASSERT_TRUE(taps.ok) << taps.error;
    EXPECT_EQ(taps.options.taps, (std::vector<std::pair<int, int>>{{360, 250}, {10, -4}}));
    const ParseResult battle = ParseArgs({"--scene", "battle", "--after=2.5"});
    ASSERT_TRUE(battle.ok) << battle.error;
    EXPECT_TRUE(battle.options.battleScene);
    EXPECT_FLOAT_EQ(battle.options.after, 2.5f);
}

TEST(CommandLine, AScreenshotRendersTheFramesAskedFor) {
    struct Case {
        std::vector<std::string> args;
        int frames;
    };
    // Two seconds give 120 frames, which is 60 a second. Opening a screen raises 1 frame to 2 but
    // leaves 5 alone, so it sets a minimum rather than adding a frame.
    const Case cases[] = {
        {{"--frames", "1"}, 1},  // the first frame alone, as a player sees it first
        {{"--frames", "5"}, 5},
        {{"--frames", "1", "--open", "Main"}, 2},  // the named screens open after the first frame
        {{"--frames", "5", "--open", "Main"}, 5},
        {{"--after", "2"}, 120},
        {{}, 90},
    };
    for (const Case& c : cases) {
        const ParseResult r = ParseArgs(c.args);
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(ScreenshotFrames(r.options), c.frames) << testing::PrintToString(c.args);
    }
}

TEST(CommandLine, BadInputIsRefused) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // The texts are matched as parts of the message. The lone comma fails although an earlier
    // --open gave a name.
    const Case cases[] = {
        {{"--frobnicate"}, "unknown option --frobnicate"},
        {{"--seed", "x7"}, "--seed needs a whole number"},
        {{"--seed"}, "needs a value"},
        {{"--data-dir"}, "needs a value"},
        {{"--frames", "0"}, "--frames needs a positive whole number"},
        {{"--screenshot"}, "needs a value"},
        {{"--open", "Main", "--open", ","}, "--open needs a screen name"},
        {{"--tap", "360"}, "--tap needs a canvas point"},
        {{"--tap", "360,2x"}, "--tap needs a canvas point"},
        {{"--after", "0"}, "--after needs a number of seconds"},
        {{"--after", "2s"}, "--after needs a number of seconds"},
        {{"--scene", "menu"}, "--scene knows only 'battle'"},
    };
    for (const Case& c : cases) {
        const ParseResult r = ParseArgs(c.args);
        EXPECT_FALSE(r.ok) << c.args[0];
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
    }
}

TEST(CommandLine, BinaryAnswersHelpVersionAndUsageErrors) {
    std::string out;
    EXPECT_EQ(RunBinary("--help", out), 0);
    EXPECT_NE(out.find("Usage: spinward"), std::string::npos);
    EXPECT_EQ(RunBinary("--version", out), 0);
    EXPECT_NE(out.find(SPINWARD_VERSION), std::string::npos);
    EXPECT_EQ(RunBinary("--nope", out), 2);
    EXPECT_NE(out.find("unknown option --nope"), std::string::npos);
    // A bench without a subcommand is a usage error too, and the output has to name one that
    // exists.
    EXPECT_EQ(RunBinary("bench", out), 2);
    EXPECT_NE(out.find("bench render"), std::string::npos);
    EXPECT_EQ(RunBinary("no-such-command", out), 2);
    EXPECT_NE(out.find("unknown command 'no-such-command'"), std::string::npos);
}
