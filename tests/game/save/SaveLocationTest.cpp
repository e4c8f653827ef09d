/*
 * Checks how the save folder is chosen and created, and what opening the save in it does. Resolve
 * picks a path from the option and the environment, Ensure creates it, and OpenCurrentStore makes
 * the save file there the current store. Opening is tried on a new folder, on a file that is no
 * database and on a damaged database, and the tests look at the folder, the log and the current
 * store afterwards. The environment and the current store are shared by the whole process, so both
 * are put back after use.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "engine/core/Json.h"
#include "engine/storage/MemoryStore.h"
#include "game/save/PlayerData.h"
#include "game/save/SaveFixture.h"

using namespace game;
namespace fs = std::filesystem;

namespace {

// Sets (or, with nullopt, unsets) an environment variable for one test.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        // The old value is copied into a string at once, because the pointer from getenv may
        // become invalid when setenv changes the variable.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        // An empty optional means the variable was not set before, so it is removed again rather
        // than left set to some value.
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    // A copy would restore the variable a second time, possibly after another test had changed it.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; the string literals used here
    // do.
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace

// The order is the option, SPINWARD_SAVE_DIR, XDG_DATA_HOME and then HOME. The first two name the
// folder itself, while the others get "spinward" or ".local/share/spinward" appended. A relative
// XDG_DATA_HOME is passed over, so "relative/xdg" with HOME "/home/u" gives
// "/home/u/.local/share/spinward".
TEST(SaveLocationTest, TheOptionThenTheEnvironmentChooseTheFolder) {
    const struct {
        const char* option;
        std::optional<std::string> saveDir, xdg, home;
        const char* expected;
    } rows[] = {
        {"/opt/s", "/env/s", "/xdg", "/home/u", "/opt/s"},
        {"", "/env/s", "/xdg", "/home/u", "/env/s"},
        {"", std::nullopt, "/xdg", "/home/u", "/xdg/spinward"},
        {"", "", "/xdg", "/home/u", "/xdg/spinward"},
        {"", std::nullopt, "relative/xdg", "/home/u", "/home/u/.local/share/spinward"},
        {"", std::nullopt, std::nullopt, "/home/u", "/home/u/.local/share/spinward"},
        {"", std::nullopt, std::nullopt, std::nullopt, ""},
    };
    for (const auto& row : rows) {
        // All three variables are set on each turn, so the machine's own environment cannot leak
        // into a row. They are restored when the turn ends.
        ScopedEnv a("SPINWARD_SAVE_DIR", row.saveDir), b("XDG_DATA_HOME", row.xdg), c("HOME", row.home);
        EXPECT_EQ(SaveLocation::Resolve(row.option), row.expected)
            << row.option << " " << row.saveDir.value_or("-");
    }
}

TEST(SaveLocationTest, EnsureMakesMissingFoldersAndNamesTheOnesItCannot) {
    testing_support::TempDir dir;
    std::string error;
    EXPECT_TRUE(SaveLocation::Ensure((dir.Path() / "a" / "b").string(), error));
    EXPECT_TRUE(fs::is_directory(dir.Path() / "a" / "b"));
    dir.Write("file", "x");
    // "file" is a regular file, so no folder can be created beneath it. The error has to contain
    // the path so that the player learns which folder failed.
    const std::string blocked = (dir.Path() / "file" / "sub").string();
    EXPECT_FALSE(SaveLocation::Ensure(blocked, error));
    EXPECT_NE(error.find(blocked), std::string::npos) << error;
    EXPECT_FALSE(SaveLocation::Ensure("", error));
}

class OpenCurrentStoreTest : public MemorySaveTest {
protected:
    // The base class lets go of the store here, while the temporary folder still exists. The
    // folder goes only when the fixture is destroyed, after the save file in it is no longer held.
    void TearDown() override {
        SaveLocation::SetFolder("");
        MemorySaveTest::TearDown();
    }
    testing_support::TempDir dir;
};

TEST_F(OpenCurrentStoreTest, AFreshFolderGetsASaveFileThatKeepsWhatIsWritten) {
    const std::string folder = (dir.Path() / "new").string();
    ASSERT_TRUE(SaveLocation::OpenCurrentStore(folder));
    EXPECT_EQ(SaveLocation::Folder(), folder);
    PlayerData::PlayerStats::PlayerRank.value(5);
    // Opening another folder switches the store while the rank 5 is still cached. The read that
    // follows must give 0, and the first folder must still hold its 5 when it is opened again.
    ASSERT_TRUE(SaveLocation::OpenCurrentStore(folder + "-other"));
    EXPECT_EQ(PlayerData::PlayerStats::PlayerRank.value(), 0);  // nothing cached from the other store
    UseStore(nullptr);
    ASSERT_TRUE(SaveLocation::OpenCurrentStore(folder));
    EXPECT_EQ(PlayerData::PlayerStats::PlayerRank.value(), 5);
}

TEST_F(OpenCurrentStoreTest, AnUnusableSaveFileLeavesTheGameOnMemoryAndTheFileAsItWas) {
    const std::string garbage = "PK\x03\x04 a zip, not a database";
    dir.Write("save.db", garbage);
    // False tells the caller that nothing will be kept, but the game still has a working store:
    // the memory one, which takes the write and the read below.
    EXPECT_FALSE(SaveLocation::OpenCurrentStore(dir.Path().string()));
    EXPECT_EQ(log.Count("\"" + (dir.Path() / "save.db").string() + "\"", engine::LogLevel::Error), 1);
    EXPECT_EQ(engine::Storage::Current().Describe(), "memory");
    PlayerData::PlayerStats::PlayerRank.value(5);
    EXPECT_EQ(PlayerData::PlayerStats::PlayerRank.value(), 5);
    EXPECT_EQ(engine::ReadTextFile((dir.Path() / "save.db").string()), garbage);
    // The folder still holds one file, so the failed attempt left no copy and no journal beside
    // it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
}

// A save whose pages were damaged on disk: kept byte for byte under a name the player is told,
// and the game plays on a new save instead of writing into the broken one.
TEST_F(OpenCurrentStoreTest, ADamagedSaveIsKeptAsideAndTheGamePlaysOnANewOne) {
    const std::string folder = dir.Path().string();
    ASSERT_TRUE(SaveLocation::OpenCurrentStore(folder));
    // Fills the database well beyond its first 4096 bytes, so that there is content to damage
    // behind the file header.
    for (int i = 0; i < 400; ++i) engine::Storage::Current().SetString("PlayerData:k" + std::to_string(i), std::string(40, 'v'));
    // The file has to be closed before its bytes are read and replaced underneath it.
    UseStore(nullptr);
    const std::string path = (dir.Path() / "save.db").string();
    std::string bytes = *engine::ReadTextFile(path);
    ASSERT_GT(bytes.size(), 3 * 4096u);
    // Changes bytes 4104 to 4295. The header at the start stays intact, so the file still looks
    // like a database and the damage lies in its content, unlike the file that is no database at
    // all. XOR with a value other than zero is certain to change each of these bytes.
    for (size_t i = 4096 + 8; i < 4096 + 200; ++i) bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
    dir.Write("save.db", bytes);

    log.Clear();
    // Unlike the file that is no database, a damaged save counts as success, because a new save
    // could be put in its place under the usual name.
    ASSERT_TRUE(SaveLocation::OpenCurrentStore(folder));
    EXPECT_EQ(engine::Storage::Current().Describe(), path);
    EXPECT_FALSE(engine::Storage::Current().HasKey("PlayerData:k1"));
    std::string kept;
    for (const auto& e : fs::directory_iterator(dir.Path()))
        if (e.path().filename().string().rfind("save.damaged-", 0) == 0) kept = e.path().string();
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(engine::ReadTextFile(kept), bytes);
    EXPECT_EQ(log.Count("is damaged", engine::LogLevel::Error), 1);
    EXPECT_EQ(log.Count("\"" + kept + "\"", engine::LogLevel::Error), 1);
    UseStore(nullptr);
}
