/*
 * Checks two sources of numbers for a run: the win and loss streaks that shape the opponent's
 * charge, and the talent cards that change the player's values. Streak tests feed in results and
 * read the counters and multipliers. Card tests put a service on a scene node, record pulled cards
 * and expect its totals to follow while the node is active. Streak counters live in the saved
 * data, whereas the talent totals are worked out again from the cards.
 */
#include <string>

#include "engine/resources/Resources.h"
#include "game/meta/DifficultySettings.h"
#include "game/meta/MetaTestSupport.h"
#include "game/meta/PlayerTalentCards.h"
#include "game/save/PlayerData.h"
#include "support/TestWorld.h"

using namespace game;
namespace Owned = game::PlayerData::TalentCards;

// The default numbers, whatever an earlier test in the process loaded.
class DifficultySettingsTest : public MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        // The tuning is static and outlives a test, so it is set back after the base has made the
        // fresh save.
        DifficultySettings::tuning = {};
    }
};

TEST_F(DifficultySettingsTest, StreaksShapeTheOpponentsCharge) {
    struct Case {
        const char* results;  // W and L in battle order
        int levelIdx;
        int wins, losses;
        float rotation, reduction;
    };
    // Each win adds 0.1 and each level 0.05, so three wins at level 4 give 0.3 + 0.2 = 0.5. The
    // first two losses are free, then each takes 0.1 down to -0.5: twelve losses at level 2 give
    // -0.5 + 0.1 = -0.4. The reduction counts wins only.
    const Case cases[] = {
        {"", 0, 0, 0, 0.0f, 0.0f},
        {"WWW", 4, 3, 0, 0.5f, 0.3f},
        {"LL", 0, 0, 2, 0.0f, 0.0f},
        {"LLL", 0, 0, 3, -0.1f, 0.0f},
        {"LLLLLLL", 0, 0, 7, -0.5f, 0.0f},
        {"LLLLLLLLLLLL", 2, 0, 12, -0.4f, 0.0f},  // the loss term stays capped; the level term still adds
        {"LLLLW", 1, 1, 0, 0.15f, 0.1f},          // a win ends the loss run
        {"WWL", 0, 0, 1, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        // The rows share one save, so a streak would otherwise run on into the next row.
        DifficultySettings::WinsInARow.value(0);
        DifficultySettings::LossesInARow.value(0);
        PlayerData::Levels::SelectedLevelIdx.value(c.levelIdx);
        for (const char* r = c.results; *r; ++r) DifficultySettings::UpdateStreaks(*r == 'W');
        EXPECT_EQ(StoredInt("DifficultySettings.WinsInARow"), c.wins) << c.results;
        EXPECT_EQ(StoredInt("DifficultySettings.LossesInARow"), c.losses) << c.results;
        EXPECT_NEAR(DifficultySettings::RotationMultiplier(), c.rotation, 1e-6) << c.results;
        EXPECT_NEAR(DifficultySettings::RotationReductionMultiplier(), c.reduction, 1e-6) << c.results;
    }
}

TEST_F(DifficultySettingsTest, StreaksSurviveARestart) {
    DifficultySettings::UpdateStreaks(true);
    DifficultySettings::UpdateStreaks(true);
    // Stands in for a restart: with the cache gone, the counters have to come from the store.
    PersistentDataBase::ForgetAllCachedValues();
    EXPECT_EQ(DifficultySettings::WinsInARow.value(), 2);
    EXPECT_NEAR(DifficultySettings::WinStreakRotationMultiplier(), 0.2f, 1e-6);
}

// The service lives on a scene node, as in the game: the scene's lifecycle subscribes it.
class PlayerTalentCardsTest : public MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        PlayerTalentCards::RegisterTemplate(world.scene.Templates());
    }
    // A service with lists set before it first becomes active.
    PlayerTalentCards* Service(const PlayerTalentCards::King& king, const PlayerTalentCards::Cards& cards,
                               const PlayerTalentCards::Tiles& tiles) {
        engine::Node* node = world.scene.CreateNode("PlayerTalentCards");
        // Inactive first, so that adding the component does not start it with empty lists.
        // Switching the node on then subscribes it and makes the first calculation with the lists
        // in place.
        node->SetActive(false);
        auto* service = node->AddComponent<PlayerTalentCards>();
        service->king = king;
        service->cards = cards;
        service->tiles = tiles;
        node->SetActive(true);
        return service;
    }
    TestWorld world;
};

TEST_F(PlayerTalentCardsTest, NeutralWithoutCardsAndRecomputedOnEveryChange) {
    UseCatalogue(CardList(Card("SpinA", 5, 1.1f, 0.1f), Card("SpinB", 5, 1.2f), Card("Reroll", 5, 1, 1),
                          Card("Chance", 5, 0.05f, 0.05f)));
    PlayerTalentCards::King king;
    king.spinSpeedValues = {{"SpinA", "v"}, {"SpinB", "v"}};
    PlayerTalentCards::Cards cards;
    cards.rerollValues = {{"Reroll", "v"}};
    PlayerTalentCards::Tiles tiles;
    tiles.tileTriggerTwiceChanceValues = {{"Chance", "v"}};
    int updates = 0;
    // Only its address matters, as the key for removing the listener at the end.
    const int owner = 0;
    PlayerTalentCards::OnTalentCardsUpdated.Add([&] { ++updates; }, &owner);

    PlayerTalentCards& modifiers = *Service(king, cards, tiles);
    EXPECT_EQ(PlayerTalentCards::Instance(), &modifiers);
    EXPECT_EQ(updates, 1);
    // Neutral means 1 for multipliers and 0 for counts and chances.
    EXPECT_EQ(modifiers.king.hpMultiplier, 1.0f);
    EXPECT_EQ(modifiers.king.spinSpeedMultiplier, 1.0f);
    EXPECT_EQ(modifiers.king.attackSpeedMultiplier, 1.0f);
    EXPECT_EQ(modifiers.cards.rerolls, 0);
    EXPECT_EQ(modifiers.cards.bonusStartCards, 0);
    EXPECT_EQ(modifiers.tiles.extraUnitsOnAddCard, 0);
    EXPECT_EQ(modifiers.tiles.tileTriggerProgressChance, 0.0f);
    EXPECT_EQ(modifiers.tiles.tileTriggerTwiceChance, 0.0f);

    TalentCards::RecordPulledCard("SpinA");
    TalentCards::RecordPulledCard("SpinB");
    // Bonuses add up instead of multiplying: 1 + 0.1 + 0.2 = 1.3, not 1.1 × 1.2 = 1.32. A second
    // SpinA raises that card to 1.2 and the total to 1.4.
    EXPECT_NEAR(modifiers.king.spinSpeedMultiplier, 1.3f, 1e-6);
    TalentCards::RecordPulledCard("SpinA");
    TalentCards::RecordPulledCard("Reroll");
    TalentCards::RecordPulledCard("Reroll");
    TalentCards::RecordPulledCard("Chance");
    EXPECT_NEAR(modifiers.king.spinSpeedMultiplier, 1.4f, 1e-6);
    EXPECT_EQ(modifiers.cards.rerolls, 2);
    EXPECT_NEAR(modifiers.tiles.tileTriggerTwiceChance, 0.05f, 1e-6);
    // One update on activation and one for each of the six pulls.
    EXPECT_EQ(updates, 7);

    modifiers.node()->SetActive(false);
    TalentCards::RecordPulledCard("Reroll");
    // The pull is recorded, but an inactive service does not listen, so its total stays at 2.
    EXPECT_EQ(modifiers.cards.rerolls, 2);
    EXPECT_EQ(updates, 7);
    // Enabled again, it catches up at once.
    modifiers.node()->SetActive(true);
    EXPECT_EQ(modifiers.cards.rerolls, 3);
    // The event is static and the listener refers to a local counter, so it must be gone before
    // this test returns.
    PlayerTalentCards::OnTalentCardsUpdated.RemoveAll(&owner);
}

TEST_F(PlayerTalentCardsTest, TheTemplateCarriesTheAuthoredLists) {
    // Pulled before the service is first asked for, so its first calculation already includes each
    // card.
    for (const std::string& id : TalentCards::TalentCardIds::allTalentCardIds())
        TalentCards::RecordPulledCard(id);
    // Nothing here builds a service by hand; it has to come from the template registered in SetUp,
    // which the node name confirms.
    PlayerTalentCards* modifiers = PlayerTalentCards::Instance();
    ASSERT_NE(modifiers, nullptr);
    EXPECT_EQ(modifiers->node()->Name(), "PlayerTalentCards");
    const std::vector<const std::vector<TalentCardValueId>*> lists = {
        &modifiers->king.hpValues,
        &modifiers->king.spinSpeedValues,
        &modifiers->king.attackSpeedValues,
        &modifiers->cards.rerollValues,
        &modifiers->cards.bonusStartCardValues,
        &modifiers->tiles.extraUnitsOnAddCardValues,
        &modifiers->tiles.tileTriggerProgressChanceValues,
        &modifiers->tiles.tileTriggerTwiceChanceValues,
    };
    for (const auto* list : lists) {
        // An empty list would make the loop below pass without checking anything.
        ASSERT_FALSE(list->empty());
        for (const TalentCardValueId& id : *list)
            EXPECT_NE(id.value(), nullptr) << id.name << "/" << id.valueName;
    }
    // Every card at its first level moves its number off the neutral value.
    EXPECT_GT(modifiers->king.hpMultiplier, 1.0f);
    EXPECT_GT(modifiers->king.spinSpeedMultiplier, 1.0f);
    EXPECT_GT(modifiers->king.attackSpeedMultiplier, 1.0f);
    EXPECT_GT(modifiers->cards.rerolls, 0);
    EXPECT_GT(modifiers->cards.bonusStartCards, 0);
    EXPECT_GT(modifiers->tiles.extraUnitsOnAddCard, 0);
    EXPECT_GT(modifiers->tiles.tileTriggerProgressChance, 0.0f);
    EXPECT_GT(modifiers->tiles.tileTriggerTwiceChance, 0.0f);
    EXPECT_EQ(Problems(), 0);
}
