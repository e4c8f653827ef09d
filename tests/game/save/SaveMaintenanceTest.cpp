// The save wipe, and the `spinward save` command run as the built binary.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Json.h"
#include "game/save/PPrefsHelper.h"
#include "game/save/PlayerData.h"
#include "game/save/SaveCommand.h"
#include "game/save/SaveFixture.h"
#include "support/RunBinary.h"

using namespace game;
namespace fs = std::filesystem;

using WipeTest = SqliteSaveTest;

// The wipe has to cover three places: the stored entries, the Worlds folder, and the values cached
// in the running game. The analytics file lies in the same folder and must survive, so the folder
// cannot simply be deleted.
TEST_F(WipeTest, TheWipeEmptiesTheStoreRemovesWorldsAndForgetsCachedValues) {
    PlayerData::PlayerStats::PlayerRank.value(40);
    PlayerData::Currency::ModifyCurrencyAmount(CurrencyType::Coins, 10);
    dir.Write("Worlds/one/world.json", "{}");
    dir.Write("analytics.jsonl", "{}\n");
    PPrefsHelper::DeleteSavedPrefs();
    EXPECT_TRUE(store->Entries().empty());
    EXPECT_FALSE(fs::exists(dir.Path() / "Worlds"));
    EXPECT_TRUE(fs::exists(dir.Path() / "analytics.jsonl"));
    EXPECT_EQ(log.Count("Deleted all player prefs!", engine::LogLevel::Warning), 1);
    // The running game reads the defaults, and a later write stores only itself.
    EXPECT_EQ(PlayerData::PlayerStats::PlayerRank.value(), 0);
    // If values from before the wipe lingered and were written along with this one, the store
    // would hold more than one entry.
    PlayerData::PlayerStats::PlayerName.value("x");
    EXPECT_EQ(store->Entries().size(), 1u);
    // Reads the file again, which shows that the entries are gone from disk and not just from
    // memory.
    Reopen();
    EXPECT_EQ(PlayerData::Currency::GetCurrencyAmount(CurrencyType::Coins), 0);
}

// One entry is one line with tabs between its fields, so tabs and newlines inside a value are
// escaped. The backslash is escaped too; otherwise a real tab and the two characters \t would look
// the same.
TEST(DumpLineTest, EveryEntryStaysOnItsLine) {
    EXPECT_EQ(DumpLine({"PlayerData:playerName", engine::StoreValue::String("a\tb\nc\\d")}),
              "PlayerData:playerName\tstring\ta\\tb\\nc\\\\d");
    // The float is printed in its short form, not as the longer decimal expansion of the nearest
    // binary value.
    EXPECT_EQ(DumpLine({"k", engine::StoreValue::Float(0.1f)}), "k\tfloat\t0.1");
}

// A crafted save must not reach the terminal: NUL, ESC, BEL, C1 controls and broken UTF-8 are
// written as \xNN, while the letters of names stay readable.
TEST(DumpLineTest, ControlBytesAreEscaped) {
    // The length passed for the first value keeps the NUL from ending the string early. The C1
    // literal is split in two because a hex escape takes every hex digit that follows, and "31"
    // would otherwise become part of it. Valid UTF-8 for ë, Ж and Ω passes unchanged.
    const struct {
        std::string value;
        std::string shown;
    } cases[] = {
        {std::string("a\0b", 3), "a\\x00b"},
        {"\x1B]0;pwned\x07", "\\x1B]0;pwned\\x07"},
        {"\x7F", "\\x7F"},
        {"\xC2\x9B" "31m", "\\xC2\\x9B31m"},  // C1 control sequence introducer
        {"\xFF\xFE", "\\xFF\\xFE"},
        {"\xE2\x82", "\\xE2\\x82"},  // cut short
        {"Zo\xC3\xAB \xD0\x96 \xCE\xA9", "Zo\xC3\xAB \xD0\x96 \xCE\xA9"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DumpLine({"k", engine::StoreValue::String(c.value)}), "k\tstring\t" + c.shown);
        // Keys come from the save file as well, so they go through the same escaping as values.
        EXPECT_EQ(DumpLine({c.value, engine::StoreValue::Int(1)}), c.shown + "\tint\t1");
    }
    EXPECT_EQ(DumpJson({{std::string("k\0\x1B", 3), engine::StoreValue::String("\xD0\x96\xFF")},
                        {"n", engine::StoreValue::Int(-4)}}),
              R"([{"key":"k\u0000\u001b","type":"string","value":"\u0416\ufffd"},{"key":"n","type":"int","value":-4}])");
}

namespace {

struct Result {
    // Differs from the exit codes 0, 1 and 2 expected below, so a result that was never filled in
    // is not taken for one of them.
    int status = -1;
    std::string out;
};

Result Spinward(const std::string& args) {
    Result run;
    run.status = testing_support::RunBinary(args, run.out);
    return run;
}

class SaveCommandTest : public ::testing::Test {
protected:
    // The single quotes keep a path with spaces together as one shell word. The folder "save" is
    // not created with the fixture, which lets a test start without any save.
    std::string SaveDir() const { return "--save-dir '" + (dir.Path() / "save").string() + "'"; }
    std::string DbPath() const { return (dir.Path() / "save" / "save.db").string(); }
    // Writes entries as a game run would, then closes the file.
    void WriteSome() {
        engine::Log::SetQuiet(true);
        ASSERT_TRUE(SaveLocation::OpenCurrentStore((dir.Path() / "save").string()));
        PlayerData::PlayerStats::PlayerName.value("Zoë\tthe \"best\"");
        PlayerData::PlayerStats::PlayerRank.value(-4);
        PlayerData::Currency::ModifyCurrencyAmount(CurrencyType::Coins, 150);
        PlayerData::BottomBarUI::unlockedButtons.value({BottomBarButtons::Home});
        engine::Storage::Current().SetFloat("Settings:volume", 0.75f);
        // Closes the save before the binary is started on it, so that the other process finds a
        // finished file with no one else holding it.
        UseStore(nullptr);
        SaveLocation::SetFolder("");
        engine::Log::SetQuiet(false);
    }
    testing_support::TempDir dir;
};

}  // namespace

TEST_F(SaveCommandTest, DumpOfAFreshFolderPrintsNothingAndCreatesNoSave) {
    const Result run = Spinward(SaveDir() + " save dump");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.out, "");
    // Looking for a save must not create its folder, and a missing save is an empty result with
    // status 0, not an error.
    EXPECT_FALSE(fs::exists(dir.Path() / "save"));
    EXPECT_EQ(Spinward(SaveDir() + " save dump --json").out, "[]\n");
}

// Looking at a save writes nothing: not into a file that may not be written, nor beside it.
TEST_F(SaveCommandTest, DumpReadsAReadOnlySaveAndChangesNoByte) {
    WriteSome();
    fs::permissions(DbPath(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const auto bytes = engine::ReadTextFile(DbPath());
    const Result run = Spinward(SaveDir() + " save dump --json");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find(R"({"key":"PlayerData:playerRank","type":"int","value":-4})"), std::string::npos)
        << run.out;
    EXPECT_EQ(engine::ReadTextFile(DbPath()), bytes);
    // The save is still the one file in its folder, so reading it left no journal or other side
    // file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path() / "save"), fs::directory_iterator()), 1);
    // Gives the owner the rights back after the read-only check.
    fs::permissions(DbPath(), fs::perms::owner_all);
}

TEST_F(SaveCommandTest, DumpListsEveryEntrySortedByKey) {
    WriteSome();
    // Here the option follows the command, while other tests put it first; both orders are
    // accepted.
    const Result run = Spinward("save dump " + SaveDir());
    EXPECT_EQ(run.status, 0) << run.out;
    // The order follows character codes, so "BottomBar" comes before "currencyContainers" because
    // capitals sort before small letters. The tab in the name is escaped, but its quotes are left
    // alone.
    EXPECT_EQ(run.out,
              "PlayerData:BottomBar:UnlockedButtons\tstring\t{\"list\":[0]}\n"
              "PlayerData:currencyContainers\tstring\t"
              "{\"list\":[{\"currencyType\":0,\"amount\":150},{\"currencyType\":1,\"amount\":0}]}\n"
              "PlayerData:playerName\tstring\tZoë\\tthe \"best\"\n"
              "PlayerData:playerRank\tint\t-4\n"
              "Settings:volume\tfloat\t0.75\n");
}

TEST_F(SaveCommandTest, DumpOfAFileThatIsNotASaveFailsNamingIt) {
    testing_support::TempDir other;
    other.Write("save.db", "hello");
    const Result run = Spinward("--save-dir '" + other.Path().string() + "' save dump");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find((other.Path() / "save.db").string()), std::string::npos) << run.out;
    // Besides failing with status 1 and naming the path, the command must leave a file it does not
    // recognise unchanged.
    EXPECT_EQ(engine::ReadTextFile((other.Path() / "save.db").string()), "hello");
}

TEST_F(SaveCommandTest, WipeWithoutATerminalOrYesRefusesAndKeepsTheSave) {
    WriteSome();
    // With input from /dev/null there is no terminal on which to confirm. The command refuses and
    // names the option that replaces the question, so a script cannot delete a save by accident.
    const Result run = Spinward(SaveDir() + " save wipe < /dev/null");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("--yes"), std::string::npos) << run.out;
    EXPECT_NE(Spinward(SaveDir() + " save dump").out, "");
}

TEST_F(SaveCommandTest, WipeWithYesEmptiesTheSave) {
    WriteSome();
    // Adds a world so that the test sees the command remove folders as well as entries.
    fs::create_directories(dir.Path() / "save" / "Worlds" / "w");
    const Result run = Spinward(SaveDir() + " save wipe --yes");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("Deleted all player prefs!"), std::string::npos) << run.out;
    EXPECT_FALSE(fs::exists(dir.Path() / "save" / "Worlds"));
    EXPECT_EQ(Spinward(SaveDir() + " save dump").out, "");
}

TEST_F(SaveCommandTest, UnknownSubcommandsAreUsageErrors) {
    // Covers a missing subcommand, an unknown one, a surplus argument and an unknown option. These
    // give status 2 with the usage text, apart from the 1 of a command that was understood but
    // failed.
    for (const char* args : {"save", "save list", "save dump extra", "save wipe --no"}) {
        const Result run = Spinward(SaveDir() + " " + args);
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_NE(run.out.find("usage: spinward"), std::string::npos) << args << ": " << run.out;
    }
}

// Runs the command inside this process, where the fixture already has the save open. It must work
// on that store, so that the dump sees the current entries and the wipe empties the store the game
// is using.
TEST_F(WipeTest, TheCommandUsesTheSaveThisProcessAlreadyHolds) {
    PlayerData::PlayerStats::PlayerRank.value(3);
    cli::Options options;
    options.saveDir = dir.Path().string();
    options.command = "save";
    options.args = {"dump"};
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunSaveCommand(options), cli::kExitOk);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "PlayerData:playerRank\tint\t3\n");
    options.args = {"wipe", "--yes"};
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunSaveCommand(options), cli::kExitOk);
    // Ends the capture that was started above; the text itself is not needed here.
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(store->Entries().empty());
    // Compares the pointers: the command must not have replaced the store it was given.
    EXPECT_EQ(engine::Storage::CurrentShared(), store);
}
