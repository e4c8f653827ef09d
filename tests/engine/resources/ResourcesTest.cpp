/*
 * Loads small JSON assets through Resources and checks the values read, the reuse of a loaded
 * object, the error texts, folder listing and refused paths. Widget and Part stand for game
 * assets: their Read methods name the fields, and the reader fills them or reports a fault. The
 * data folder, error list and log setting are shared by the whole process, so the fixture points
 * them at a temporary folder and puts the folder and log setting back afterwards. A test writes
 * its files first and then loads them by path without the extension.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

enum class Kind { Plain = 0, Fancy = 1 };
constexpr EnumName<Kind> kKindNames[] = {{"Plain", Kind::Plain}, {"Fancy", Kind::Fancy}};
// The argument is unused: its type alone selects this table for Kind. The span stays valid because
// the table is a constant with static lifetime. Table order is also the order in the error text,
// "must be one of Plain, Fancy".
std::span<const EnumName<Kind>> EnumNames(Kind) {
    return kKindNames;
}

struct Part {
    Kind kind = Kind::Plain;
    std::vector<int> counts;
    // A part without counts is fine and keeps an empty list; a part without a kind is a fault.
    void Read(AssetReader& r) {
        r.Field("kind", kind);
        r.Optional("counts", counts);
    }
};

struct Widget : Asset {
    std::string title;
    float weight = 0;
    int size = 0;
    bool shiny = false;
    Color tint = Color::White();
    std::vector<Part> parts;
    std::string note = "none";

    // The order of these calls decides which fault is reported. An empty object lacks four
    // required fields, and the error names title because it is read first.
    void Read(AssetReader& r) {
        r.Field("title", title);
        r.Field("weight", weight);
        r.Field("size", size);
        r.Optional("shiny", shiny);
        r.Optional("tint", tint);
        r.Field("parts", parts);
        r.Optional("note", note);
    }
};

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Taken before the folder is replaced, since TearDown has nothing else to restore it from.
        previous_ = Resources::DataFolder();
        Resources::SetDataFolder(dir_.Path());
        Resources::ClearErrors();
        // Quiet does not keep entries from Log::Capture; the tests below count them while it is
        // on.
        Log::SetQuiet(true);
    }
    void TearDown() override {
        Resources::SetDataFolder(previous_);
        Log::SetQuiet(false);
    }

    testing_support::TempDir dir_;
    std::filesystem::path previous_;
};

// Covers both spellings of an enum, the name "Fancy" and the number 0. It leaves out shiny, note
// and the second part's counts so that their defaults can be checked.
constexpr const char* kGood =
    R"({"title": "Cog", "weight": 1.5, "size": 3, "tint": "#FF000080",
        "parts": [{"kind": "Fancy", "counts": [1, 2]}, {"kind": 0}]})";

TEST_F(ResourcesTest, LoadsOnceNamesTheAssetAfterItsFileAndKeepsDefaultsOfOptionalFields) {
    dir_.Write("Widgets/Cog.json", kGood);
    Widget* cog = Resources::Load<Widget>("Widgets/Cog");
    ASSERT_NE(cog, nullptr);
    EXPECT_EQ(cog->name, "Cog");
    EXPECT_EQ(cog->title, "Cog");
    EXPECT_FLOAT_EQ(cog->weight, 1.5f);
    EXPECT_EQ(cog->size, 3);
    EXPECT_FALSE(cog->shiny);
    // The last two digits of the colour are alpha: hex 80 is 128, so about 0.502.
    EXPECT_NEAR(cog->tint.a, 128 / 255.0f, 1e-6f);
    EXPECT_EQ(cog->note, "none");
    ASSERT_EQ(cog->parts.size(), 2u);
    EXPECT_EQ(cog->parts[0].kind, Kind::Fancy);
    EXPECT_EQ(cog->parts[0].counts, (std::vector<int>{1, 2}));
    EXPECT_EQ(cog->parts[1].kind, Kind::Plain);

    // Loaded once: a changed file does not change what was loaded, and the pointer is the same.
    cog->size = 99;
    // Text that cannot be parsed makes a second read show: it would give null and add an error,
    // and a fresh object would not have size 99.
    dir_.Write("Widgets/Cog.json", "not json");
    EXPECT_EQ(Resources::Load<Widget>("Widgets/Cog"), cog);
    EXPECT_EQ(cog->size, 99);
    EXPECT_TRUE(Resources::Errors().empty());
}

// An absent file is an answer and not a fault, so a caller may ask for content that need not
// exist. Only a file that is there but broken is logged.
TEST_F(ResourcesTest, MissingFileIsNullWithoutAnError) {
    Log::Capture log;
    EXPECT_EQ(Resources::Load<Widget>("Widgets/Nothing"), nullptr);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_FALSE(Resources::Exists("Widgets/Nothing"));
}

// Each broken file gives exactly one error line naming the file and the first faulty field.
TEST_F(ResourcesTest, MalformedContentNamesTheFileAndTheField) {
    // Faults inside lists carry the whole path, counted from zero: an unknown kind in the second
    // part is parts[1].kind. 1e300 does not fit a float nor 9999999999 a 32-bit int, and both are
    // reported by the permitted range instead of being narrowed. A repeated key is a fault even
    // when both values agree, as with kind given as 1 twice.
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"{\"title\": \"x\",", "Widgets/Bad.json: is not valid JSON"},
        {"[1, 2]", "Widgets/Bad.json: must be an object"},
        {R"({"weight": 1, "size": 1, "parts": []})", "Widgets/Bad.json: field 'title' missing"},
        {R"({"title": 5, "weight": 1, "size": 1, "parts": []})",
         "Widgets/Bad.json: field 'title' must be a text"},
        {R"({"title": "x", "weight": "heavy", "size": 1, "parts": []})",
         "Widgets/Bad.json: field 'weight' must be a number"},
        {R"({"title": "x", "weight": 1, "size": 1.5, "parts": []})",
         "Widgets/Bad.json: field 'size' must be a whole number"},
        {R"({"title": "x", "weight": 1, "size": 1, "parts": [], "shiny": 1})",
         "Widgets/Bad.json: field 'shiny' must be true or false"},
        {R"({"title": "x", "weight": 1, "size": 1, "parts": [], "tint": "red"})",
         "Widgets/Bad.json: field 'tint' must be a colour \"#RRGGBB\" or \"#RRGGBBAA\""},
        {R"({"title": "x", "weight": 1, "size": 1, "parts": {}})",
         "Widgets/Bad.json: field 'parts' must be a list"},
        {R"({"title": "x", "weight": 1, "size": 1, "parts": [{"kind": "Plain"}, {"kind": "Odd"}]})",
         "Widgets/Bad.json: field 'parts[1].kind' must be one of Plain, Fancy"},
        {R"({"title": "x", "weight": 1, "size": 1, "parts": [{"kind": 7}]})",
         "Widgets/Bad.json: field 'parts[0].kind' must be one of Plain, Fancy"},
        {R"({"title": "x", "weight": 1, "size": 1, "parts": [{"kind": 1, "counts": [1, "2"]}]})",
         "Widgets/Bad.json: field 'parts[0].counts[1]' must be a whole number"},
        {R"({"title": "x", "weight": 1, "size": 1, "parts": [3]})",
         "Widgets/Bad.json: field 'parts[0]' must be an object"},
        {R"({"title": "x", "weight": 1e300, "size": 1, "parts": []})",
         "Widgets/Bad.json: field 'weight' must be between -1000000 and 1000000"},
        {R"({"title": "x", "weight": 1, "size": 9999999999, "parts": []})",
         "Widgets/Bad.json: field 'size' must be between -1000000 and 1000000"},
        {R"({"title": "x", "weight": 1, "weight": 2, "size": 1, "parts": []})",
         "Widgets/Bad.json: has the key 'weight' twice"},
        {R"({"title": "x", "weight": 1, "size": 1, "parts": [{"kind": 1, "kind": 1}]})",
         "Widgets/Bad.json: has the key 'kind' twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case has its own folder, which lasts for one round; the next round or TearDown then
        // replaces the setting.
        testing_support::TempDir dir;
        Resources::SetDataFolder(dir.Path());
        dir.Write("Widgets/Bad.json", c.text);
        Log::Capture log;
        EXPECT_EQ(Resources::Load<Widget>("Widgets/Bad"), nullptr);
        // Must stop the test on failure, because the next lines index the first entry.
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].level, LogLevel::Error);
        EXPECT_EQ(log.Entries()[0].message, c.error);
    }
}

TEST_F(ResourcesTest, LoadAllIsSortedByFileNameAndLeavesOutBrokenFiles) {
    // Written as b before a, so the expected order cannot come from the order of creation. The
    // shared text also shows that name comes from the file: the title is "Cog" in both.
    dir_.Write("Widgets/b.json", kGood);
    dir_.Write("Widgets/a.json", kGood);
    dir_.Write("Widgets/c.json", "{}");
    dir_.Write("Widgets/readme.txt", "not an asset");
    dir_.Write("Widgets/Sub/d.json", kGood);
    const std::vector<Widget*> all = Resources::LoadAll<Widget>("Widgets");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->name, "a");
    EXPECT_EQ(all[1]->name, "b");
    // The single error belongs to c.json: the text file and the file in the subfolder are passed
    // over without one.
    ASSERT_EQ(Resources::Errors().size(), 1u);
    EXPECT_EQ(Resources::Errors()[0], "Widgets/c.json: field 'title' missing");
    EXPECT_TRUE(Resources::LoadAll<Widget>("Nowhere").empty());
}

TEST_F(ResourcesTest, PathsThatLeaveTheDataFolderAreRefused) {
    dir_.Write("Widgets/Cog.json", kGood);
    // The third path would lead back to a file that exists inside the folder, yet it is refused
    // for its "..". Unlike a missing file, a refused path logs an error, and the empty path counts
    // as one.
    for (const char* path : {"../Widgets/Cog", "/etc/passwd", "Widgets/../Widgets/Cog", ""}) {
        SCOPED_TRACE(path);
        Log::Capture log;
        EXPECT_EQ(Resources::Load<Widget>(path), nullptr);
        EXPECT_EQ(log.Count("is not a valid resource path", LogLevel::Error), 1);
    }
}

// A plain TEST, so no temporary folder is set here. When it runs after the fixture's tests in one
// process, it depends on TearDown having restored the default.
TEST(ResourcesDefault, DataFolderIsBesideTheRunningBinary) {
    // The test programs are built beside the game binary, which has the content folder linked in.
    EXPECT_EQ(Resources::DataFolder().filename(), "data");
    EXPECT_EQ(Resources::DataFolder().parent_path(), std::filesystem::path(SPINWARD_BINARY).parent_path());
}

}  // namespace
