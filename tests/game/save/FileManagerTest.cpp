/*
 * Runs FileManager against a temporary folder: armoured and plain text, JSON and binary objects,
 * deletion, name checks and two source generators. Tests read results back through FileManager to
 * prove a round trip, or through Read to pin the exact text on disk. Refusals are checked by the
 * returned value and by the captured log. Log entries add up within a test, so the loops that
 * count errors per row clear it first.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Json.h"
#include "game/save/FileManager.h"
#include "game/save/SaveFixture.h"
#include "game/save/SaveRecords.h"

using namespace game;
using engine::LogLevel;
namespace fs = std::filesystem;

class FileManagerTest : public MemorySaveTest {
protected:
    std::string In(const std::string& name) const { return (dir.Path() / name).string(); }
    // The marker keeps a missing file distinct from an empty one and shows up plainly in a failed
    // comparison.
    std::string Read(const std::string& name) const {
        return engine::ReadTextFile(In(name)).value_or("<missing>");
    }
    testing_support::TempDir dir;
};

TEST_F(FileManagerTest, ArmouredTextRoundTrips) {
    ASSERT_TRUE(FileManager::SaveFile(In("a.txt"), "abc", true));
    EXPECT_EQ(Read("a.txt"), "YWJj");
    EXPECT_EQ(FileManager::LoadFile<std::string>(In("a.txt"), true), "abc");
    ASSERT_TRUE(FileManager::SaveFile(In("b.txt"), "abc", false));
    EXPECT_EQ(Read("b.txt"), "abc");
}

TEST_F(FileManagerTest, ArmourIsPlainBase64OfAscii) {
    // A character outside ASCII becomes one '?', however many bytes it takes.
    const struct {
        const char* text;
        const char* armour;
        // Differs from text where a character was lost: "é!" is three bytes in UTF-8 but is
        // armoured as the two characters "?!", giving "PyE=". The ASCII rows of one, two and three
        // characters cover two, one and no padding signs.
        const char* back;
    } rows[] = {{"", "", ""},           {"a", "YQ==", "a"},   {"ab", "YWI=", "ab"},
                {"abc", "YWJj", "abc"}, {"é!", "PyE=", "?!"}, {"✓", "Pw==", "?"}};
    for (const auto& row : rows) {
        EXPECT_EQ(FileManager::EncryptString(row.text), row.armour) << row.text;
        EXPECT_EQ(FileManager::DecryptString(row.armour), row.back) << row.armour;
    }
    // A line break inside the armour is skipped, not treated as an error.
    EXPECT_EQ(FileManager::DecryptString("YW\nJj"), "abc");
    EXPECT_EQ(log.Count("Could not decrypt"), 0);
}

TEST_F(FileManagerTest, TextThatIsNotBase64IsLoggedAndGivesNothing) {
    // In turn: a length that is not a multiple of four, a character outside the alphabet, too much
    // padding, and more data after the padding.
    for (const char* bad : {"YWJ", "YW*j", "Y===", "YQ==YQ=="}) {
        log.Clear();
        EXPECT_EQ(FileManager::DecryptString(bad), "") << bad;
        EXPECT_EQ(log.Count("Could not decrypt: ", LogLevel::Error), 1) << bad;
    }
}

TEST_F(FileManagerTest, ObjectsAreSavedAsCompactJsonAndLoadedBack) {
    // The quote in the second name and the negative score check escaping and sign in the exact
    // text below.
    const std::vector<Rank> ranks{{"a", 1, 2}, {"b\"", 3, -4}};
    ASSERT_TRUE(FileManager::SaveFile(In("r.json"), ranks, false));
    EXPECT_EQ(Read("r.json"),
              R"([{"name":"a","profilePic":1,"score":2},{"name":"b\"","profilePic":3,"score":-4}])");
    EXPECT_EQ(FileManager::LoadFile<std::vector<Rank>>(In("r.json"), false), ranks);
    ASSERT_TRUE(FileManager::SaveFile(In("r.b64"), ranks, true));
    EXPECT_EQ(FileManager::LoadFile<std::vector<Rank>>(In("r.b64"), true), ranks);
}

TEST_F(FileManagerTest, AMissingOrUnreadableFileLoadsTheDefault) {
    EXPECT_TRUE(FileManager::LoadFile<std::vector<Rank>>(In("none.json"), false).empty());
    EXPECT_EQ(FileManager::LoadFile<std::string>(In("none.txt"), true), "");
    // A missing file is an ordinary case and logs nothing. This has to be checked before bad.json
    // is loaded, which does log an error.
    EXPECT_TRUE(log.Entries().empty());
    dir.Write("bad.json", "{not json");
    EXPECT_EQ(FileManager::LoadFile<Rank>(In("bad.json"), false), Rank{});
    EXPECT_EQ(log.Count(In("bad.json"), LogLevel::Error), 1);
}

TEST_F(FileManagerTest, BinaryObjectsRoundTrip) {
    const std::vector<CurrencyContainer> wallet{{CurrencyType::Gems, 7}, {CurrencyType::Coins, -1}};
    const std::string folder = In("bin");  // made on demand
    ASSERT_TRUE(FileManager::CreateFileBinary(folder, "wallet.bin", wallet));
    // Starts with an entry the file does not hold, so a load that appended instead of replacing
    // would fail the comparison.
    std::vector<CurrencyContainer> back{{CurrencyType::Coins, 99}};
    EXPECT_TRUE(FileManager::LoadFileBinary(folder, "wallet.bin", back));
    EXPECT_EQ(back, wallet);
    // Writes another type over the same name: the old content must be replaced whole for the
    // string to load.
    ASSERT_TRUE(FileManager::CreateFileBinary(folder, "wallet.bin", std::string("replaced")));
    std::string text;
    EXPECT_TRUE(FileManager::LoadFileBinary(folder, "wallet.bin", text));
    EXPECT_EQ(text, "replaced");
    // back still holds the wallet here, so the empty check below proves that a failed load clears
    // its output instead of leaving old values. The junk file checks the same with text, which
    // held "replaced".
    EXPECT_FALSE(FileManager::LoadFileBinary(folder, "none.bin", back));
    EXPECT_TRUE(back.empty());
    dir.Write("bin/junk.bin", "\xff\xfe junk");
    EXPECT_FALSE(FileManager::LoadFileBinary(folder, "junk.bin", text));
    EXPECT_EQ(text, "");
}

TEST_F(FileManagerTest, DeleteFileMakesAMissingFolderAndDeletesOnlyTheFile) {
    // Succeeds although x.txt does not exist: deleting a missing file is not a failure, and the
    // folder is created on the way.
    ASSERT_TRUE(FileManager::DeleteFile(In("made/here"), "x.txt"));
    EXPECT_TRUE(fs::is_directory(dir.Path() / "made" / "here"));
    dir.Write("made/here/x.txt", "1");
    dir.Write("made/here/y.txt", "2");
    ASSERT_TRUE(FileManager::DeleteFile(In("made/here"), "x.txt"));
    EXPECT_FALSE(fs::exists(dir.Path() / "made" / "here" / "x.txt"));
    EXPECT_TRUE(fs::exists(dir.Path() / "made" / "here" / "y.txt"));
}

TEST_F(FileManagerTest, NamesThatCouldLeaveTheFolderAreRefused) {
    dir.Write("keep.txt", "mine");
    const std::string inner = In("inner");
    // The rule is stricter than leaving the folder: any separator or ".." is refused, so "a/b" and
    // "x..y" fail too.
    for (const char* name : {"../keep.txt", "a/b", "a\\b", "..", "", "x..y"}) {
        log.Clear();
        EXPECT_FALSE(FileManager::DeleteFile(inner, name)) << name;
        EXPECT_FALSE(FileManager::CreateFileBinary(inner, name, 1)) << name;
        // Two errors per name, one from DeleteFile and one from CreateFileBinary.
        EXPECT_EQ(log.Count("Refused file name", LogLevel::Error), 2) << name;
    }
    // SaveFile takes a whole path instead of folder and name, so it has its own check and message.
    // From inner, this path and the first name above both lead to keep.txt, whose unchanged text
    // shows that neither call reached it.
    EXPECT_FALSE(FileManager::SaveFile(inner + "/../keep.txt", "overwritten", false));
    EXPECT_EQ(log.Count("Refused file path", LogLevel::Error), 1);
    EXPECT_EQ(Read("keep.txt"), "mine");
}

TEST_F(FileManagerTest, NameValidationLogsEachRejection) {
    EXPECT_TRUE(FileManager::ValidateName("Pop", false));
    EXPECT_FALSE(FileManager::ValidateName("", false));
    // The flag says the name is already taken, which turns a name that passed above into a
    // duplicate.
    EXPECT_FALSE(FileManager::ValidateName("Pop", true));
    EXPECT_FALSE(FileManager::ValidateName("1Pop", false));
    EXPECT_FALSE(FileManager::ValidateName("_Pop", false));
    EXPECT_EQ(log.Count("Empty clipName", LogLevel::Error), 1);
    EXPECT_EQ(log.Count("clipName exists more than once? Pop", LogLevel::Error), 1);
    EXPECT_EQ(log.Count("clipName start character is invalid? 1Pop", LogLevel::Error), 1);
    EXPECT_EQ(log.Count("clipName start character is invalid? _Pop", LogLevel::Error), 1);
    EXPECT_TRUE(FileManager::IsAsciiLetter('z'));
    // This is the first byte of "é" in UTF-8 and is negative where char is signed, so the test
    // must compare ranges without assuming a positive value.
    EXPECT_FALSE(FileManager::IsAsciiLetter('\xc3'));
}

TEST_F(FileManagerTest, TheEnumGeneratorKeepsEachValidNameOnceInOrder) {
    // "Pop" and "pop" both stay because names are compared with case. The repeat, the leading
    // digit and the empty name are each logged and left out, and the call still succeeds.
    const std::vector<std::string> names{"Pop", "pop", "Pop", "9lives", ""};
    ASSERT_TRUE(
        FileManager::SaveAsEnumList("SoundName", In("SoundName.h"), names, "Generated from the sound list"));
    EXPECT_EQ(
        Read("SoundName.h"),
        "// Generated from the sound list\n#pragma once\n\nenum class SoundName {\n    Pop,\n    pop,\n};\n");
    EXPECT_EQ(log.Count("clipName exists more than once? Pop"), 1);
    EXPECT_EQ(log.Count("clipName start character is invalid? 9lives"), 1);
    EXPECT_EQ(log.Count("Empty clipName"), 1);
}

TEST_F(FileManagerTest, TheConstantsGeneratorAddsTheIdListWhenAsked) {
    // The repeated "Menu" is written once, and allIds begins with an empty entry ahead of the
    // names. The two includes appear only with that list, as the second call shows.
    ASSERT_TRUE(FileManager::SaveAsStringConstsInClass("MusicNames", In("MusicNames.h"),
                                                       {"Menu", "Battle", "Menu"}, "Generated", true));
    EXPECT_EQ(
        Read("MusicNames.h"),
        "// Generated\n#pragma once\n\n#include <string>\n#include <vector>\n\nstruct MusicNames {\n"
        "    static constexpr const char* Menu = \"Menu\";\n"
        "    static constexpr const char* Battle = \"Battle\";\n"
        "    static inline const std::vector<std::string> allIds = {\"\", \"Menu\", \"Battle\"};\n};\n");
    // The line break in the comment text becomes a space; kept as it was, it would put "lines"
    // into the header as code.
    ASSERT_TRUE(FileManager::SaveAsStringConstsInClass("Ids", In("Ids.h"), {"A"}, "two\nlines", false));
    EXPECT_EQ(
        Read("Ids.h"),
        "// two lines\n#pragma once\n\nstruct Ids {\n    static constexpr const char* A = \"A\";\n};\n");
}
