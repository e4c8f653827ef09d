/*
 * Runs the content check on the shipped data folder and on small folders with one fault each. A
 * test points the engine at a folder, calls the check and compares the returned fault text, where
 * an empty string means no fault. The data folder and the loaded content are shared by the whole
 * process, so both are put back after a test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/meta/MetaContentCheck.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Built from the source folder given at compile time, so the test does not depend on the working
// directory.
const fs::path kShippedData = fs::path(SPINWARD_SOURCE_DIR) / "data";

// Small meta content that passes the check; each case replaces one file of it.
const char* const kCard = R"({"talentCardId": "A", "displayName": "A", "rarity": "Common", "maxLevel": 2,
  "values": [{"valueName": "v", "startValue": 1, "valueIncreasePrLevel": 1, "increaseType": "Multiply",
              "displayType": "Amount"}]})";
const char* const kCatalogue = R"({"unlockOrder": ["A"]})";
const char* const kIcons = R"({"currencyIcons": [{"currencyType": "Coins", "spriteIdx": 0},
  {"currencyType": "Gems", "spriteIdx": 1}]})";
const char* const kModifiers = R"({"king": {"hpValues": [{"name": "A", "valueName": "v"}]}})";

}  // namespace

class MetaContentCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Remembered before any test changes it, so TearDown can restore it.
        previous_ = engine::Resources::DataFolder();
        engine::Log::SetQuiet(true);
    }
    void TearDown() override {
        engine::Resources::SetDataFolder(previous_);
        // Without this, later tests could go on using cards loaded from a temporary folder.
        game::ForgetMetaContent();
    }
    std::string Check(const fs::path& folder) {
        engine::Resources::SetDataFolder(folder);
        return game::CheckMetaContent();
    }

    fs::path previous_;
    engine::Log::Capture log;
};

TEST_F(MetaContentCheckTest, ShippedContentIsSound) {
    EXPECT_EQ(Check(kShippedData), "");
}

TEST_F(MetaContentCheckTest, EachFaultNamesItsFileAndField) {
    struct Case {
        const char* file;
        const char* text;  // replaces the file; null removes it
        const char* fault;
    };
    // The first row changes nothing and must pass, which shows that the faults below come from the
    // changed file alone. The B.json row adds a second file with the id of A instead of replacing
    // one.
    const Case cases[] = {
        {nullptr, nullptr, ""},
        {"TalentCards.json", R"({"unlockOrder": ["A", "Nobody"]})",
         "TalentCards.json: field 'unlockOrder[1]' names unknown talent card 'Nobody'"},
        {"TalentCards.json", nullptr, "TalentCards.json: is missing"},
        {"TalentCards/A.json",
         R"({"talentCardId": "A", "displayName": "A", "rarity": "Common", "values": []})",
         "TalentCards/A.json: field 'maxLevel' missing"},
        {"TalentCards/B.json", kCard,
         "TalentCards/B.json: field 'talentCardId' repeats the id 'A' of another card"},
        {"Singletons/PlayerTalentCards.json",
         R"({"tiles": {"tileTriggerTwiceChanceValues": [{"name": "A", "valueName": "w"}]}})",
         "Singletons/PlayerTalentCards.json: field 'tiles.tileTriggerTwiceChanceValues[0]' names unknown "
         "value 'w' of "
         "talent card 'A'"},
        {"Singletons/PlayerTalentCards.json",
         R"({"cards": {"rerollValues": [{"name": "Z", "valueName": "v"}]}})",
         "Singletons/PlayerTalentCards.json: field 'cards.rerollValues[0]' names unknown talent card 'Z'"},
        {"CurrencyIcons.json", R"({"currencyIcons": [{"currencyType": "Coins", "spriteIdx": 0}]})",
         "CurrencyIcons.json: field 'currencyIcons' has no icon for Gems"},
    };
    for (const Case& c : cases) {
        testing_support::TempDir dir;
        dir.Write("TalentCards/A.json", kCard);
        dir.Write("TalentCards.json", kCatalogue);
        dir.Write("CurrencyIcons.json", kIcons);
        dir.Write("Singletons/PlayerTalentCards.json", kModifiers);
        if (c.file && c.text) dir.Write(c.file, c.text);
        if (c.file && !c.text) fs::remove(dir.Path() / c.file);
        // Drops the lines of earlier rows, so the count below belongs to this one.
        log.Clear();
        const std::string fault = Check(dir.Path());
        EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
        // Finding an empty string succeeds in any text, so the line above cannot tell that a good
        // folder passed; this one can.
        EXPECT_EQ(fault.empty(), std::string(c.fault).empty()) << fault;
        EXPECT_TRUE(fault.empty() || log.Count(c.fault, engine::LogLevel::Error) >= 1) << fault;
        // The next row uses another folder, and content kept from this one would hide its fault.
        game::ForgetMetaContent();
    }
}
