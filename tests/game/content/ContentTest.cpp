/*
 * Tests the rules that game content must meet and the answers the loaded content gives. Sound
 * content makes CheckContent return an empty string; a fault makes it return one text that names
 * the file or folder and, where it applies, the field. The fixture points engine::Resources at a
 * folder and runs the check, after which a test reads the catalogues through their Instance()
 * calls. Faults are planted in a temporary copy of the shipped folder. Some are checked in this
 * process, others by running the built program on the copy and comparing its exit code and output.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "engine/storage/MemoryStore.h"
#include "game/content/CardAssets.h"
#include "game/content/ContentCheck.h"
#include "game/content/ContentNames.h"
#include "game/content/GameAssets.h"
#include "game/content/GameSettings.h"
#include "game/content/KingAssets.h"
#include "game/save/PlayerData.h"
#include "game/save/SaveLocation.h"
#include "support/RunBinary.h"
#include "support/TempDir.h"

using namespace game;
namespace fs = std::filesystem;
using testing_support::RunBinary;

namespace {

// Points into the source tree itself, so tests read from it but plant their faults in a
// ContentCopy; a write here would change the real content for later runs.
const fs::path kShippedData = fs::path(SPINWARD_SOURCE_DIR) / "data";

// The shipped content, copied so a test may break one file of it.
class ContentCopy {
public:
    // dir_ is a member, so it already exists when this body runs. The recursive option brings the
    // files of subfolders such as Cards/ and Kings/ along; without it the copy would fail the
    // check for reasons the test did not plant.
    ContentCopy() { fs::copy(kShippedData, dir_.Path(), fs::copy_options::recursive); }
    const fs::path& Path() const { return dir_.Path(); }

    // Rewrites one file as JSON after `change` edited it.
    void Edit(const std::string& file, const std::function<void(engine::Json&)>& change) const {
        // Precondition: `file` exists in the copy, since the text is dereferenced at once. The
        // path is relative to the content folder, such as "Cards/Farm.json".
        auto json = engine::ParseJson(*engine::ReadTextFile((Path() / file).string()));
        // A failed ASSERT leaves this function but not the calling test: the failure is recorded,
        // the file stays as it was and the caller goes on.
        ASSERT_TRUE(json) << file;
        change(*json);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a check or a child process opens the file.
        std::ofstream(Path() / file) << json->dump(2);
    }
    // Rewrites one file's text, for faults JSON itself cannot hold (NaN, a key twice).
    void EditText(const std::string& file, const std::function<void(std::string&)>& change) const {
        // Nothing is parsed on the way in or out, so `change` sees the file's exact spacing and
        // may leave text that a JSON parser rejects.
        std::string text = *engine::ReadTextFile((Path() / file).string());
        change(text);
        std::ofstream(Path() / file) << text;
    }

private:
    testing_support::TempDir dir_;
};

// The data folder, the log's quiet flag, the store and the loaded content are shared by the whole
// process. SetUp and TearDown therefore work as a pair, so that a test which loaded a broken copy
// does not leave it behind for the next one.
class ContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to be read before a test calls SetDataFolder, or TearDown would restore the test's
        // own folder.
        previous_ = engine::Resources::DataFolder();
        // Quiet does not hide entries from Log::Capture: the tests below count captured errors and
        // warnings while it is on.
        engine::Log::SetQuiet(true);
        UseStore(std::make_shared<engine::MemoryStore>());
    }
    void TearDown() override {
        // The folder goes back before the content is forgotten, so whatever loads next reads from
        // the restored folder and not from a test's copy.
        engine::Resources::SetDataFolder(previous_);
        ForgetContent();
        engine::Log::SetQuiet(false);
    }
    // Checks the content of `folder`.
    std::string Check(const fs::path& folder) {
        // CheckContent works on the folder set here, so a test can call Check several times with
        // different folders and get an answer for each. The folder stays set afterwards, until the
        // next call or TearDown.
        engine::Resources::SetDataFolder(folder);
        return CheckContent();
    }

    // The data folder that was in force before the test, held from SetUp to TearDown.
    fs::path previous_;
};

TEST_F(ContentTest, ShippedContentIsSoundAndEveryReferenceResolves) {
    // ASSERT and not EXPECT: the lines below dereference the catalogues, which is meaningful just
    // when the check has passed.
    ASSERT_EQ(Check(kShippedData), "");
    const CardAssets& cards = *CardAssets::Instance();
    const KingAssets& kings = *KingAssets::Instance();
    ASSERT_EQ(kings.kingAssets.size(), 4u);
    for (const KingAsset* king : kings.kingAssets) {
        SCOPED_TRACE(king->name);
        // Positions up to 7 are read below, which needs 8 cards, the minimum the check itself
        // demands. Shipped decks are held to one more, so dropping the king card from one still
        // leaves 8; the "holds no king card" case further down relies on that.
        ASSERT_GE(king->deck.size(), 9u);
        // The king card comes first, so it is "the first deck card with a king template".
        const CardAsset* kingCard = king->deck[0].value();
        ASSERT_NE(kingCard, nullptr);
        EXPECT_EQ(FindTemplate(kingCard->boardTile)->tileType, TileType::King);
        // The bonus start cards at positions 1, 2 and 7 are tile or spell cards of the deck, not the king.
        for (size_t position : {1u, 2u, 7u}) {
            // A deck entry is an id, and value() looks up its card. An unknown name would give
            // null, so the pointer is tested before it is used.
            const CardAsset* card = king->deck[position].value();
            ASSERT_NE(card, nullptr);
            // Compares the tile templates, not the card names, so a differently named card that
            // places the same king tile fails too.
            EXPECT_NE(card->boardTile, kingCard->boardTile);
        }
    }
    // These are exact numbers of the shipped KingAssets.json, so adding an opponent or an unlock
    // there means changing them here.
    EXPECT_EQ(kings.opponentOrder.size(), 11u);
    ASSERT_EQ(kings.unlockOrder.size(), 3u);
    EXPECT_EQ(kings.unlockOrder[0].levelIdx, 1);
    EXPECT_EQ(kings.unlockOrder[0].kingId.name, "Huntress");
    EXPECT_EQ(GameAssets::Instance()->grid, "Board");

    // Every tile card names a board tile template, and that template's values ship with it.
    for (const CardAsset* card : cards.cardAssets) {
        // Spell cards are left out because the demand for an existing board tile concerns cards of
        // type Tile.
        if (card->cardType != CardType::Tile) continue;
        EXPECT_TRUE(engine::Resources::Exists(card->boardTile)) << card->name << " -> " << card->boardTile;
    }
    // The catalogue's first king is the starter a new save owns; every other king is unlocked by
    // a level, and the starter is not unlocked again.
    EXPECT_EQ(kings.kingAssets.front()->name, "Warden");
    // Starts at 1 to pass over the starter at index 0. With 4 kings and 3 unlock entries, each of
    // the other three kings must take one entry, which leaves no room for a king listed twice.
    for (size_t i = 1; i < kings.kingAssets.size(); ++i)
        EXPECT_TRUE(std::any_of(kings.unlockOrder.begin(), kings.unlockOrder.end(),
                                [&](const auto& u) { return u.kingId.name == kings.kingAssets[i]->name; }))
            << kings.kingAssets[i]->name << " is never unlocked";
    // The other half of the rule: an entry for the starter would offer a king the player already
    // has.
    for (const auto& u : kings.unlockOrder) EXPECT_NE(u.kingId.name, "Warden");
}

TEST_F(ContentTest, BoardHasTheKingInTheMiddleAndTwoRingsOfNeighbours) {
    engine::Resources::SetDataFolder(kShippedData);
    const auto json = engine::ParseJson(*engine::ReadTextFile((kShippedData / "Board.json").string()));
    ASSERT_TRUE(json);
    const engine::Json& cells = (*json)["cells"];
    // A centre cell, a ring of 6 and a ring of 12 make 1 + 6 + 12 = 19.
    ASSERT_EQ(cells.size(), 19u);
    int kings = 0;
    int pairs = 0;
    for (size_t i = 0; i < cells.size(); ++i) {
        // The bool counts as 0 or 1, so the sum is the number of king cells.
        kings += cells[i]["isKingTile"].get<bool>();
        // j starts after i, so a pair is met once and a cell is not compared with itself.
        for (size_t j = i + 1; j < cells.size(); ++j) {
            // Squared distance, compared with 4.0, the square of 2.0. Neighbours give 1.7 x 1.7 =
            // 2.89; the next nearest cells of a hexagon grid are 1.7 x 1.732 = 2.94 apart, or 8.67
            // squared, so the limit lies well between the two.
            float d2 = 0;
            for (int k = 0; k < 3; ++k) {
                const float d = cells[i]["position"][k].get<float>() - cells[j]["position"][k].get<float>();
                d2 += d * d;
            }
            // Neighbours lie 1.7 apart, under the board's 2.0 neighbour distance; all others beyond it.
            if (d2 < 4.0f) {
                EXPECT_NEAR(std::sqrt(d2), 1.7f, 1e-3f);
                ++pairs;
            }
        }
    }
    EXPECT_EQ(kings, 1);
    // Together with the count of 1 this fixes the king to the first entry of the list.
    EXPECT_TRUE(cells[0]["isKingTile"].get<bool>());
    // Counting by neighbours: the centre and the 6 inner cells have 6 each, the 6 corners 3 and
    // the 6 cells between corners 4. That is 42 + 18 + 24 = 84, and halved, because both ends
    // count an edge, 42.
    EXPECT_EQ(pairs, 42);  // the edges of a hexagon of radius 2
}

// Each case breaks one file of a copy of the shipped content; the check names the file and field.
TEST_F(ContentTest, ABrokenFileIsNamedWithItsField) {
    using engine::Json;
    // `change` edits the parsed file and `fault` is the complete text the check must return, so a
    // reworded message has to be changed here as well.
    struct Case {
        const char* file;
        std::function<void(Json&)> change;
        const char* fault;
    };
    // The cases cover a missing field, a wrong type, a word outside a fixed set, a reference that
    // resolves to nothing or to the wrong kind of template, and lists that are too short.
    // Positions in a field path count from 0, and nested fields are joined with dots, as in
    // 'spellData.allowedTiles[1]'.
    const Case cases[] = {
        {"Cards/Archers.json", [](Json& j) { j.erase("maxLevel"); },
         "Cards/Archers.json: field 'maxLevel' missing"},
        {"Cards/Farm.json", [](Json& j) { j["maxLevel"] = "three"; },
         "Cards/Farm.json: field 'maxLevel' must be a whole number"},
        {"Cards/Farm.json", [](Json& j) { j["cardType"] = "Building"; },
         "Cards/Farm.json: field 'cardType' must be one of Tile, Spell"},
        {"Cards/Archers.json", [](Json& j) { j["boardTile"] = "Tiles/Archer"; },
         "Cards/Archers.json: field 'boardTile' names unknown template 'Tiles/Archer'"},
        {"Cards/Archers.json", [](Json& j) { j["boardTile"] = "Board"; },
         "Cards/Archers.json: field 'boardTile' names template 'Board', which is not a board tile"},
        {"Cards/EagleEye.json", [](Json& j) { j["spellData"]["allowedTiles"][1] = "Axethrowers"; },
         "Cards/EagleEye.json: field 'spellData.allowedTiles[1]' names unknown card 'Axethrowers'"},
        {"Cards/Recruit.json", [](Json& j) { j["spellData"]["spellEffects"][0]["type"] = "SpellEffectHire"; },
         "Cards/Recruit.json: field 'spellData.spellEffects[0].type' names unknown spell effect "
         "'SpellEffectHire'"},
        {"Cards/Recruit.json",
         [](Json& j) {
             // The first entry is valid, so the expected index [1] shows that the path points at
             // the offending entry and not just at the list.
             j["spellData"]["appliesToTiles"] = Json::array({"Unit", "Castle"});
         },
         "Cards/Recruit.json: field 'spellData.appliesToTiles[1]' must be one of Empty, Unit, Buff, Attack, "
         "King"},
        {"Cards/Recruit.json", [](Json& j) { j["spellData"]["spellEffects"] = Json::array(); },
         "Cards/Recruit.json: field 'spellData.spellEffects' needs at least one effect"},
        {"Kings/Warden.json", [](Json& j) { j["deck"][3] = "Farms"; },
         "Kings/Warden.json: field 'deck[3]' names unknown card 'Farms'"},
        {"Kings/Warden.json", [](Json& j) { j["deck"].erase(0); },
         "Kings/Warden.json: field 'deck' holds no king card"},
        {"Kings/Huntress.json",
         [](Json& j) {
             // The king card stays in front, so the rule that a deck holds a king card is met and
             // the length of 4 is what fails.
             j["deck"] = Json::array({"KingHuntress", "Archers", "WarDrums", "Upgrade"});
         },
         "Kings/Huntress.json: field 'deck' needs at least 8 cards (positions 1, 2 and 7 are the bonus start "
         "cards)"},
        {"Kings/Huntress.json", [](Json& j) { j["kingColor"] = "green"; },
         "Kings/Huntress.json: field 'kingColor' must be a colour \"#RRGGBB\" or \"#RRGGBBAA\""},
        {"KingAssets.json", [](Json& j) { j["opponentOrder"][4] = "BearKing"; },
         "KingAssets.json: field 'opponentOrder[4]' names unknown king 'BearKing'"},
        {"KingAssets.json", [](Json& j) { j["unlockOrder"][2].erase("levelIdx"); },
         "KingAssets.json: field 'unlockOrder[2].levelIdx' missing"},
        {"GameAssets.json", [](Json& j) { j["grid"] = "Grid"; },
         "GameAssets.json: field 'grid' names unknown template 'Grid'"},
        {"GameSettings.json", [](Json& j) { j["cardsRequiredToLevelUp"][2] = 1.5; },
         "GameSettings.json: field 'cardsRequiredToLevelUp[2]' must be a whole number"},
        {"GameSettings.json",
         [](Json& j) { j["cardLevelUpCost"][0]["currencyCost"][0]["currencyType"] = "Gold"; },
         "GameSettings.json: field 'cardLevelUpCost[0].currencyCost[0].currencyType' must be one of Coins, "
         "Gems"},
        {"GameSettings.json", [](Json& j) { j["profilePictures"] = Json::array(); },
         "GameSettings.json: field 'profilePictures' needs at least one picture"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // A new copy for each case, so that one fault does not carry over and hide the next.
        ContentCopy copy;
        copy.Edit(c.file, c.change);
        // Begins after the edit and before the check, so what it counts comes from the check
        // alone.
        engine::Log::Capture log;
        // EXPECT lets the loop go on after a mismatch, and the SCOPED_TRACE above tells which case
        // it was.
        EXPECT_EQ(Check(copy.Path()), c.fault);
        // One error line: the fault itself.
        EXPECT_EQ(log.Count("", engine::LogLevel::Error), 1);
        EXPECT_EQ(log.Count(c.fault, engine::LogLevel::Error), 1);
    }
}

TEST_F(ContentTest, MissingOrUnreadableFilesAreNamed) {
    // Three separate copies, because a fault left in place from one step could be reported in
    // place of the next one.
    ContentCopy missing;
    fs::remove(missing.Path() / "GameAssets.json");
    EXPECT_EQ(Check(missing.Path()), "GameAssets.json: is missing");

    ContentCopy noKings;
    // KingAssets.json refers to kings by name as well, yet the empty folder is the fault that is
    // returned, not the unknown names that follow from it.
    fs::remove_all(noKings.Path() / "Kings");
    EXPECT_EQ(Check(noKings.Path()), "Kings/: holds no king");

    ContentCopy notJson;
    // The text stops after a comma with the object still open, so parsing fails before a field can
    // be looked at. Opening the stream replaces the file's former text.
    std::ofstream(notJson.Path() / "Cards" / "Bears.json") << "{\"displayName\": \"Bears\",";
    EXPECT_EQ(Check(notJson.Path()), "Cards/Bears.json: is not valid JSON");
}

TEST_F(ContentTest, BrokenContentStopsStartUpWithExitCode2) {
    // Each run replaces the text in `out`: after the second run it must equal the fault exactly,
    // with nothing left of the first run's "content ok" line.
    std::string out;
    EXPECT_EQ(RunBinary("check", out), 0) << out;
    // The counts belong to the shipped content, so a new card or king changes this line. A search
    // rather than an exact match leaves room for other output around it.
    EXPECT_NE(out.find("content ok: 22 cards, 4 kings"), std::string::npos) << out;

    ContentCopy copy;
    // A number where a colour string is expected, which the parser accepts and the content check
    // has to catch.
    copy.Edit("Cards/Catapult.json", [](engine::Json& j) { j["cardColor"] = 12; });
    EXPECT_EQ(RunBinary("--data-dir " + copy.Path().string() + " check", out), 2);
    // Includes the "[error] " prefix and the line end, since the whole output is compared and a
    // second line would fail the test.
    const std::string fault =
        "[error] Cards/Catapult.json: field 'cardColor' must be a colour \"#RRGGBB\" or \"#RRGGBBAA\"\n";
    EXPECT_EQ(out, fault);
    // The window checks its content while it opens; the content's fault is the one reported, even
    // when no window can be had either (a video driver that does not exist).
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // Kept apart from the value, because a variable that is unset and one set to empty text must
    // be restored in different ways.
    const bool hadDriver = driver != nullptr;
    // A copy of the text: the pointer from getenv may no longer be valid once setenv changes the
    // variable.
    const std::string before = hadDriver ? driver : "";
    // Set in this process so that the program started below inherits it; the last argument
    // replaces a value that is already there.
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    // EXPECT and not ASSERT, because a return at this point would skip the restore that follows
    // and leave the bad driver set for later tests.
    EXPECT_EQ(
        RunBinary("--data-dir " + copy.Path().string() + " --screenshot " + (copy.Path() / "x.png").string(),
                  out),
        2);
    hadDriver ? setenv("SDL_VIDEODRIVER", before.c_str(), 1) : unsetenv("SDL_VIDEODRIVER");
    EXPECT_EQ(out, fault);
    // No picture was written, so the run ended before it reached the screenshot.
    EXPECT_FALSE(fs::exists(copy.Path() / "x.png"));

    // Here the option follows the command and uses "=", while the runs above put it first with a
    // space; both forms are accepted. "nowhere" lies inside this test's own copy, so the folder is
    // known to be absent.
    EXPECT_EQ(RunBinary("check --data-dir=" + (copy.Path() / "nowhere").string(), out), 2);
    EXPECT_NE(out.find("content folder '" + (copy.Path() / "nowhere").string() + "' not found"),
              std::string::npos);
}

// Swaps the first match and leaves later ones alone. If `from` is absent the ASSERT records a
// failure, so a case whose text no longer matches the shipped file, down to its spacing, cannot
// pass unnoticed as an edit that did nothing.
void Replace(std::string& text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

// Content that once passed the check and then crashed, hung or flooded a battle: each mutation of
// a copy of the shipped content makes `spinward check` exit 2 with one line naming file and field.
TEST_F(ContentTest, EveryFileTheGameLoadsIsCheckedWithRangesAndReferences) {
    using engine::Json;
    // A case sets either `change` or `text` and writes {} for the other. `fault` is a std::string
    // here because many messages are joined from parts at run time.
    struct Case {
        const char* file;
        std::function<void(Json&)> change;  // or, when empty, `text` edits the file's text
        std::function<void(std::string&)> text;
        std::string fault;
    };
    // Builds n cells, all at the origin, with the first as the king cell. The rule of exactly one
    // king cell is thus met, and for 1000 cells the fault that remains to report is the size of
    // the list.
    const auto many = [](size_t n) {
        Json cells = Json::array();
        // The braces hold pairs that start with a string, which makes the new entry an object with
        // two keys and not a list of lists.
        for (size_t i = 0; i < n; ++i) cells.push_back({{"position", {0, 0, 0}}, {"isKingTile", i == 0}});
        return cells;
    };
    const std::string range = "must be between ";
    // Numbers pass through two limits. A value of 1e9 fails the general one of -1000000 to
    // 1000000, while 50 gets through that and fails the field's own range of 0 to 10;
    // unitBaseCount shows the same with 1000000000 and 5000. A field name can also have different
    // rules in different files: triggerPointsRequired must lie between 0.01 and 10000 for Archers,
    // but be at least 1 for Farm.
    const Case cases[] = {
        {"EnemyManager.json",
         [](Json& j) { j["rotationMultiplier"] = 1e9; },
         {},
         "EnemyManager.json: field 'rotationMultiplier' " + range + "-1000000 and 1000000"},
        {"EnemyManager.json",
         [](Json& j) { j["rotationMultiplier"] = 50; },
         {},
         "EnemyManager.json: field 'rotationMultiplier' " + range + "0 and 10"},
        {"EnemyManager.json",
         [](Json& j) { j["totalWavesList"] = {1000000}; },
         {},
         "EnemyManager.json: field 'totalWavesList[0]' " + range + "1 and 100"},
        {"EnemyManager.json",
         [](Json& j) {
             // 5 is in range and 0 is not, so the fault must carry the index of the second entry.
             j["totalWavesList"] = {5, 0};
         },
         {},
         "EnemyManager.json: field 'totalWavesList[1]' " + range + "1 and 100"},
        {"EnemyManager.json",
         [](Json& j) { j["totalWavesList"] = {-3}; },
         {},
         "EnemyManager.json: field 'totalWavesList[0]' " + range + "1 and 100"},
        {"EnemyManager.json",
         [](Json& j) { j["totalWavesList"] = Json::array(); },
         {},
         "EnemyManager.json: field 'totalWavesList' needs at least one entry"},
        {"Tiles/Archers.json",
         {},
         [](std::string& t) { Replace(t, "\"damage\": 10", "\"damage\": NaN"); },
         "Tiles/Archers.json: is not valid JSON"},
        {"Tiles/Archers.json",
         [](Json& j) { j["unitData"]["unitBaseCount"] = "3"; },
         {},
         "Tiles/Archers.json: field 'unitData.unitBaseCount' must be a whole number"},
        {"Tiles/Archers.json",
         [](Json& j) { j["unitData"]["unitBaseCount"] = 1000000000; },
         {},
         "Tiles/Archers.json: field 'unitData.unitBaseCount' " + range + "-1000000 and 1000000"},
        {"Tiles/Archers.json",
         [](Json& j) { j["unitData"]["unitBaseCount"] = 5000; },
         {},
         "Tiles/Archers.json: field 'unitData.unitBaseCount' " + range + "0 and 50"},
        {"Tiles/Archers.json",
         [](Json& j) { j["unitData"]["unitPrLevel"] = -1; },
         {},
         "Tiles/Archers.json: field 'unitData.unitPrLevel' " + range + "0 and 50"},
        {"Tiles/Archers.json",
         [](Json& j) { j["triggerPointsRequired"] = 0; },
         {},
         "Tiles/Archers.json: field 'triggerPointsRequired' " + range + "0.01 and 10000"},
        {"Tiles/Archers.json",
         [](Json& j) { j["unitEffects"][0]["timeBetweenAttacks"] = -1; },
         {},
         "Tiles/Archers.json: field 'unitEffects[0].timeBetweenAttacks' " + range + "0.01 and 600"},
        {"Tiles/Archers.json",
         [](Json& j) { j["unitEffects"][2]["type"] = "UnitDance"; },
         {},
         "Tiles/Archers.json: field 'unitEffects[2].type' names unknown unit effect 'UnitDance'"},
        {"Tiles/Archers.json",
         [](Json& j) { j["unitData"]["unitPrefab"] = "Units/Archers"; },
         {},
         "Tiles/Archers.json: field 'unitData.unitPrefab' names no template 'Units/Archers' in Units/"},
        {"Tiles/Watchtower.json",
         [](Json& j) { j["attackEffects"][0]["timeBetweenAttacks"] = 0; },
         {},
         "Tiles/Watchtower.json: field 'attackEffects[0].timeBetweenAttacks' " + range + "0.01 and 600"},
        {"Tiles/Farm.json",
         [](Json& j) { j["buffEffects"][0]["unitsToAdd"] = -2; },
         {},
         "Tiles/Farm.json: field 'buffEffects[0].unitsToAdd' " + range + "0 and 50"},
        {"Tiles/Farm.json",
         [](Json& j) { j["triggerPointsRequired"] = -5; },
         {},
         "Tiles/Farm.json: field 'triggerPointsRequired' must be at least 1"},
        {"Tiles/KingWarden.json",
         [](Json& j) { j["kingEffects"][0]["timeBetweenAttacks"] = 0; },
         {},
         "Tiles/KingWarden.json: field 'kingEffects[0].timeBetweenAttacks' " + range + "0.01 and 600"},
        {"Tiles/KingWarden.json",
         [](Json& j) { j["startingLives"] = 0; },
         {},
         "Tiles/KingWarden.json: field 'startingLives' " + range + "1 and 20"},
        {"Units/Archer.json",
         [](Json& j) { j["moveSpeed"] = 0; },
         {},
         "Units/Archer.json: field 'moveSpeed' " + range + "0.01 and 100"},
        {"Units/Archer.json",
         [](Json& j) { j["projectile"] = "Projectiles/Spear"; },
         {},
         "Units/Archer.json: field 'projectile' names no template 'Projectiles/Spear' in Projectiles/"},
        {"Units/KingWarden.json",
         [](Json& j) { j["timeToAttack"] = 0; },
         {},
         "Units/KingWarden.json: field 'timeToAttack' " + range + "0.01 and 600"},
        {"Units/Archer.json",
         {},
         [](std::string& t) { Replace(t, "{", "{\n  \"moveSpeed\": 9,"); },
         "Units/Archer.json: has the key 'moveSpeed' twice"},
        {"Projectiles/Arrow.json",
         [](Json& j) { j["speed"] = -1; },
         {},
         "Projectiles/Arrow.json: field 'speed' must be above 0"},
        {"Board.json",
         [&](Json& j) { j["cells"] = many(1000); },
         {},
         "Board.json: field 'cells' must hold 1 to 127 entries"},
        {"Board.json",
         [](Json& j) { j["cells"] = Json::array(); },
         {},
         "Board.json: field 'cells' must hold 1 to 127 entries"},
        {"Board.json",
         [](Json& j) { j["cells"][0]["isKingTile"] = false; },
         {},
         "Board.json: field 'cells' must hold exactly one king cell"},
        {"Boat.json",
         [](Json& j) { j["moveSpeed"] = 0; },
         {},
         "Boat.json: field 'moveSpeed' must be above 0"},
        {"Cards/Recruit.json",
         [](Json& j) { j["spellData"]["spellEffects"][0]["recruitCount"] = 100000; },
         {},
         "Cards/Recruit.json: field 'spellData.spellEffects[0].recruitCount' " + range + "0 and 50"},
        {"KingAssets.json",
         [](Json& j) { j["catalogue"][1] = "Nobody"; },
         {},
         "KingAssets.json: field 'catalogue[1]' names unknown king 'Nobody'"},
        {"KingAssets.json",
         [](Json& j) { j["opponentOrder"] = Json::array(); },
         {},
         "KingAssets.json: field 'opponentOrder' must hold 1 to 1000 entries"},
        {"KingAssets.json",
         [](Json& j) { j["unlockOrder"][0]["levelIdx"] = -1; },
         {},
         "KingAssets.json: field 'unlockOrder[0].levelIdx' " + range + "0 and 1000000"},
        {"GameSettings.json",
         [](Json& j) { j["cardsRequiredToLevelUp"] = Json::array(); },
         {},
         "GameSettings.json: field 'cardsRequiredToLevelUp' must hold 1 to 100 entries"},
        {"GameSettings.json",
         [](Json& j) { j["cardsRequiredToLevelUp"][1] = -4; },
         {},
         "GameSettings.json: field 'cardsRequiredToLevelUp[1]' " + range + "1 and 1000000"},
        {"Camera.json",
         [](Json& j) {
             // A finite number that JSON can hold but that lies far outside the limit. The fault
             // names the whole position rather than one index, unlike the entries of
             // totalWavesList.
             j["startPosition"] = {-1e30, 0, 0};
         },
         {},
         "Camera.json: field 'startPosition' must be a list of 3 numbers between -1000000 and 1000000"},
        {"Singletons/SoundManager.json",
         [](Json& j) { j["clipData"][31]["clipName"] = "Pop_9"; },
         {},
         "Singletons/SoundManager.json: field 'clipData[31]' names no sound recipe 'Pop_9'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        ContentCopy copy;
        // An empty std::function tests as false, so a case that gave {} for `change` goes through
        // EditText.
        if (c.change)
            copy.Edit(c.file, c.change);
        else
            copy.EditText(c.file, c.text);
        std::string out;
        // Runs the built program and not Check(), so the exit code and the printed line are tested
        // along with the fault.
        EXPECT_EQ(RunBinary("--data-dir " + copy.Path().string() + " check", out), 2);
        EXPECT_EQ(out, "[error] " + c.fault + "\n");
    }
    // A file the game reads that is gone is named too.
    ContentCopy missing;
    // Shipped content names this projectile by reference, so the fault could be told from either
    // side. The test asks just for exit code 2 and the word "Arrow", which leaves the wording
    // open.
    fs::remove(missing.Path() / "Projectiles" / "Arrow.json");
    std::string out;
    EXPECT_EQ(RunBinary("--data-dir " + missing.Path().string() + " check", out), 2);
    EXPECT_NE(out.find("Arrow"), std::string::npos) << out;
}

TEST_F(ContentTest, CatalogueLookupsAndBorders) {
    ASSERT_EQ(Check(kShippedData), "");
    const CardAssets& cards = *CardAssets::Instance();
    // Sorted by file name, so the catalogue order does not depend on the file system.
    for (size_t i = 1; i < cards.cardAssets.size(); ++i) {
        // Strictly less, so two cards with the same name fail as well as two in the wrong order.
        EXPECT_LT(cards.cardAssets[i - 1]->name, cards.cardAssets[i]->name);
    }
    // The pointers are compared, so both ways of looking a card up must lead to the same object in
    // the catalogue.
    EXPECT_EQ(CardId{"Archers"}.value(), cards.Find("Archers"));
    EXPECT_EQ(CardId{"archers"}.value(), nullptr);  // exact, case-sensitive
    EXPECT_EQ(KingId{"Warden"}.value()->displayName, "The Warden");
    EXPECT_EQ(KingId{""}.value(), nullptr);

    // Addresses are compared: the call must return a reference to the catalogue's own border, not
    // to an equal copy.
    EXPECT_EQ(&cards.GetCardBorderFromTileType(TileType::Empty), &cards.spellBorder);
    EXPECT_EQ(&cards.GetCardBorderFromTileType(TileType::Unit), &cards.unitBorder);
    for (TileType t : {TileType::Buff, TileType::Attack, TileType::King}) {
        EXPECT_EQ(&cards.GetCardBorderFromTileType(t), &cards.buildingBorder);
    }

    CardAsset card;
    // A maxLevel of 0 or below means no limit, so level 100 is still not the maximum. With a limit
    // of 3, level 2 is below it, 3 reaches it and 4, already past it, counts as the maximum too.
    const struct {
        int maxLevel, level;
        bool isMax;
    } levels[] = {{0, 0, false}, {0, 100, false}, {-1, 5, false}, {3, 2, false}, {3, 3, true}, {3, 4, true}};
    for (const auto& l : levels) {
        card.maxLevel = l.maxLevel;
        EXPECT_EQ(card.IsMaxLevel(l.level), l.isMax) << l.maxLevel << " " << l.level;
    }
}

TEST_F(ContentTest, OpponentAndUnlockFollowTheSelectedLevel) {
    ASSERT_EQ(Check(kShippedData), "");
    const KingAssets& kings = *KingAssets::Instance();
    const int ordered = static_cast<int>(kings.opponentOrder.size());
    // Within the list the level is a direct index: level 0 meets the first entry and level 10 the
    // last of the 11.
    for (int level = 0; level < ordered; ++level) {
        PlayerData::Levels::SelectedLevelIdx.value(level);
        EXPECT_EQ(kings.GetOpponentKing(), kings.opponentOrder[static_cast<size_t>(level)].name);
    }
    // Beyond the order any king may come, the player's own included.
    PlayerData::Levels::SelectedLevelIdx.value(ordered);
    // A fixed seed makes the draws repeat from run to run, so the count below cannot pass one time
    // and fail the next.
    engine::Random::Seed(3);
    std::set<std::string> drawn;
    for (int i = 0; i < 200; ++i) drawn.insert(kings.GetOpponentKing());
    // 200 draws over 4 kings leave ample room for each to turn up, so a king missing from the set
    // points to a draw that leaves one out.
    EXPECT_EQ(drawn.size(), kings.kingAssets.size());

    // Starts with some text so the next check can tell that a failed call clears the output
    // instead of leaving it alone.
    std::string newKing = "stale";
    // The first unlock entry has levelIdx 1, so level 0 has nothing to give.
    PlayerData::Levels::SelectedLevelIdx.value(0);
    EXPECT_FALSE(kings.TryUnlockNewKing(newKing));
    EXPECT_EQ(newKing, "");

    // Sets the owned kings explicitly, since the result depends on them: a king already in this
    // list is not unlocked again.
    PlayerData::Cards::unlockedKings.value({"Warden"});
    PlayerData::Levels::SelectedLevelIdx.value(1);
    EXPECT_TRUE(kings.TryUnlockNewKing(newKing));
    EXPECT_EQ(newKing, "Huntress");
    EXPECT_EQ(PlayerData::Cards::unlockedKings.value(), (std::vector<std::string>{"Warden", "Huntress"}));
    // The same level again: already unlocked, nothing changes.
    EXPECT_FALSE(kings.TryUnlockNewKing(newKing));
    EXPECT_EQ(newKing, "");
    // Dropping the cached value makes the next read come from the store, which shows that the
    // unlock was saved and not just remembered.
    PlayerData::Cards::unlockedKings.ForgetCachedValue();
    EXPECT_EQ(PlayerData::Cards::unlockedKings.value(), (std::vector<std::string>{"Warden", "Huntress"}));
}

TEST_F(ContentTest, GameSettingsAnswersOutOfRangeSafely) {
    ASSERT_EQ(Check(kShippedData), "");
    const GameSettings& settings = *GameSettings::Instance();
    EXPECT_EQ(settings.GetCardMaxLevel(), 7);
    EXPECT_EQ(settings.GetCardsRequiredToLevelUp(0), 2);
    // Placed after the valid lookups; from here on the capture stays open, so the counts below add
    // up over the rest of the test.
    engine::Log::Capture log;
    // Valid levels run from 0 to 6, so 7, the maximum level itself, is the first one past the end.
    // Both sides answer -1, which cannot be mistaken for a card count because the check demands at
    // least 1.
    EXPECT_EQ(settings.GetCardsRequiredToLevelUp(7), -1);
    EXPECT_EQ(settings.GetCardsRequiredToLevelUp(-1), -1);
    EXPECT_EQ(log.Count("Level 7 is out of bounds for cardsToLevelUp list.", engine::LogLevel::Warning), 1);
    EXPECT_EQ(log.Count("Level -1 is out of bounds for cardsToLevelUp list.", engine::LogLevel::Warning), 1);

    // One price per level; outside the list a level costs nothing.
    ASSERT_EQ(settings.cardLevelUpCost.size(), 7u);
    EXPECT_FALSE(settings.cardLevelUpCost[0].IsFree());
    EXPECT_FALSE(GameSettings::GetCardLevelUpCost(6).IsFree());
    EXPECT_TRUE(GameSettings::GetCardLevelUpCost(7).IsFree());
    // The price lookup warns with the same text as the card count lookup, so the count for level 7
    // goes from 1 to 2.
    EXPECT_EQ(log.Count("Level 7 is out of bounds for cardsToLevelUp list.", engine::LogLevel::Warning), 2);

    EXPECT_EQ(GameSettings::ProfilePicsCount(), 12);
    EXPECT_EQ(GameSettings::GetProfilePic(3), settings.profilePictures[3]);
    EXPECT_EQ(GameSettings::GetProfilePic(8), settings.profilePictures[8]);
    EXPECT_EQ(GameSettings::GetProfilePic(12), settings.profilePictures[0]);
    // Outside 0 to 11 the first picture is used. This is a fallback and not a wrap-around: 12
    // would give index 0 either way, but wrapping -2 would give 10.
    EXPECT_EQ(GameSettings::GetProfilePic(-2), settings.profilePictures[0]);
}

}  // namespace
