// The hand of cards: the opening hand dealt from the selected king's deck, the offers between
// waves, and a fresh hand for every battle.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "framework/services/Recordings.h"
#include "game/board/KingBattle.h"
#include "game/cards/CardManager.h"
#include "game/content/CardAsset.h"
#include "game/content/ContentCheck.h"
#include "game/content/KingAssets.h"
#include "game/flow/FlowHooks.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameStartup.h"
#include "game/meta/PlayerTalentCards.h"
#include "game/opponent/EnemyCells.h"
#include "game/opponent/EnemyManager.h"
#include "game/save/PlayerData.h"
#include "support/TestWorld.h"

namespace {

using game::CardData;
using game::CardManager;
using game::TileType;
namespace Cards = game::PlayerData::Cards;

// Turns a hand into plain names so that a failed offer prints readably.
std::vector<std::string> Names(const std::vector<CardData>& cards) {
    std::vector<std::string> names;
    for (const CardData& c : cards) names.push_back(c.cardId.name);
    return names;
}

// Tells own cards from foreign ones by name alone; the level plays no part. The king must be one
// the assets know, as the lookup result is used directly.
bool InDeck(const std::string& king, const std::string& card) {
    const auto& deck = game::KingAssets::Instance()->GetKingAsset(king)->deck;
    return std::any_of(deck.begin(), deck.end(), [&](const game::CardId& id) { return id.name == card; });
}

// Runs the card manager against the real content files with the Warden selected. The manager is
// not added to the scene by hand: the first call to Instance() provides it.
class CardManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::SetDataFolder(std::filesystem::path(SPINWARD_SOURCE_DIR) / "data");
        // Content kept from an earlier test is dropped after the data folder is set, so that the
        // next lookup reads from this folder.
        game::ForgetContent();
        game::FlowHooks::Reset();
        Cards::selectedKing.value("Warden");
        // The talent cards are fetched through Instance() without being placed in the scene, so
        // their template has to be registered first.
        game::PlayerTalentCards::RegisterTemplate(world.scene.Templates());
    }
    // The hooks are static and outlive the world, so they are reset on the way out as well as on
    // the way in.
    void TearDown() override { game::FlowHooks::Reset(); }

    CardManager& Hand() { return *CardManager::Instance(); }

    TestWorld world;
};

TEST_F(CardManagerTest, TheOpeningHandFollowsTheLevelAndTheBonusStartCards) {
    struct Case {
        int level;
        int bonusStartCards;
        bool unitTwice;  // the first level deals the unit card again instead of a spell
    };
    // Level 0 and later levels are each tried with and without bonus cards, so neither setting can
    // hide a fault in the other.
    for (const Case c : {Case{0, 0, true}, Case{1, 0, false}, Case{3, 2, false}, Case{0, 2, true}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", bonus " << c.bonusStartCards);
        game::PlayerData::Levels::SelectedLevelIdx.value(c.level);
        game::PlayerTalentCards::Instance()->cards.bonusStartCards = c.bonusStartCards;
        // The deal draws at random, so one good hand would prove little; ten are dealt for each
        // case.
        for (int deal = 0; deal < 10; ++deal) {
            const std::vector<CardData> hand = Hand().GetInitialCards();
            // Three fixed places plus the bonus: with bonusStartCards at 2 the hand has five
            // cards, and indices 3 and 4 are the bonus ones.
            ASSERT_EQ(hand.size(), 3u + static_cast<size_t>(c.bonusStartCards));
            EXPECT_EQ(game::TileTypeOfCard(hand[0]), TileType::Unit);
            // The second place may hold different kinds of card, so only a spell is ruled out.
            EXPECT_NE(hand[1].cardId.value()->cardType, game::CardType::Spell);
            if (c.unitTwice)
                EXPECT_EQ(hand[2], hand[0]);
            else
                EXPECT_EQ(hand[2].cardId.value()->cardType, game::CardType::Spell);
            // Bonus cards are the Warden's deck entries at positions 1, 2 or 7.
            for (size_t i = 3; i < hand.size(); ++i)
                EXPECT_TRUE(hand[i].cardId.name == "Peasants" || hand[i].cardId.name == "Archers" ||
                            hand[i].cardId.name == "Upgrade")
                    << hand[i].cardId.name;
            for (const CardData& card : hand) EXPECT_EQ(card.cardLevel, 0);
        }
    }
}

TEST_F(CardManagerTest, TheHandIsDealtOnFirstUseAndKeepsItsOrder) {
    game::PlayerData::Levels::SelectedLevelIdx.value(0);
    // Nothing has read the hand yet. AddCard must first deal the three opening cards and then
    // append, which gives four with Farm last.
    CardManager::AddCard(CardData{game::CardId{"Farm"}, 0});
    // A reference to the manager's own list, so the removals below show up in it without fetching
    // it again.
    std::vector<CardData>& hand = Hand().CurrentCards();
    ASSERT_EQ(hand.size(), 4u) << "adding to a new hand deals the opening hand first";
    EXPECT_EQ(hand.back().cardId.name, "Farm");
    // Copied before the removal, because the entries move up by one and index 1 would then name
    // another card.
    const std::string second = hand[1].cardId.name;
    CardManager::RemoveCard(0);
    ASSERT_EQ(hand.size(), 3u);
    EXPECT_EQ(hand[0].cardId.name, second);
    // Index 7 is past the end of three cards: the call logs the index and leaves the hand alone.
    CardManager::RemoveCard(7);
    EXPECT_EQ(hand.size(), 3u);
    EXPECT_TRUE(world.log.Contains("CardManager: no card at index 7"));
}

TEST_F(CardManagerTest, AKingCardIsOfferedOnlyWhileTheKingCanStillLevel) {
    // The Warden's king card levels to 5; without a board the king is at level 0.
    for (const int kingCardsInHand : {4, 5}) {
        // Drops the hand of the previous round; the next access makes a new one, whose dealt cards
        // are cleared so that only king cards count.
        CardManager::DestroyHand();
        std::vector<CardData>& hand = Hand().CurrentCards();
        hand.clear();
        for (int i = 0; i < kingCardsInHand; ++i) hand.push_back(CardData{game::CardId{"KingWarden"}, 0});
        int kingOffers = 0;
        // Forty offers of three cards give 120 draws, enough for an allowed king card to turn up
        // at least once.
        for (int offer = 0; offer < 40; ++offer)
            for (const CardData& card : Hand().GetNewCardsToSelect(3, false)) {
                EXPECT_TRUE(InDeck("Warden", card.cardId.name));
                kingOffers += card.cardId.name == "KingWarden";
            }
        // Cards in the hand count as levels to come. At king level 0, four cards reach level 4 and
        // a fifth is still useful; five reach the limit of 5, so none may be offered.
        if (kingCardsInHand == 5)
            EXPECT_EQ(kingOffers, 0);
        else
            EXPECT_GT(kingOffers, 0);
    }
}

TEST_F(CardManagerTest, OffersMixInAtMostTwoOfTheOpponentKingsCards) {
    // The offer takes the opponent's king from this component, so it has to be in the scene before
    // the first offer.
    auto* opponent = world.scene.CreateNode("EnemyManager")->AddComponent<game::EnemyManager>();
    struct Case {
        const char* opponentKing;
        bool includeOther;
        bool expectOther;
    };
    // Huntress with others allowed, Huntress with others off, and an opponent with the same king.
    // In the last case the opponent's cards are also the player's own, so none count as foreign.
    for (const Case c :
         {Case{"Huntress", true, true}, Case{"Huntress", false, false}, Case{"Warden", true, false}}) {
        SCOPED_TRACE(testing::Message()
                     << c.opponentKing << (c.includeOther ? " with" : " without") << " others");
        opponent->kingId = game::KingId{c.opponentKing};
        int others = 0;
        for (int i = 0; i < 60; ++i) {
            const std::vector<CardData> offer = Hand().GetNewCardsToSelect(3, c.includeOther);
            ASSERT_EQ(offer.size(), 3u);
            int inOffer = 0;
            for (const CardData& card : offer) {
                // A card found in both decks counts as the Warden's, so only cards he lacks are
                // held against the limit.
                if (InDeck("Warden", card.cardId.name)) continue;
                ++inOffer;
                EXPECT_TRUE(InDeck(c.opponentKing, card.cardId.name)) << card.cardId.name;
                EXPECT_NE(game::TileTypeOfCard(card), TileType::King) << "never the opponent's king card";
            }
            // Two foreign cards at most leave at least one of the three from the player's own
            // deck.
            EXPECT_LE(inOffer, 2) << testing::PrintToString(Names(offer));
            others += inOffer;
        }
        // Judged over all 60 offers, since a single offer may hold no foreign card even when they
        // are allowed.
        EXPECT_EQ(others > 0, c.expectOther);
    }
}

TEST_F(CardManagerTest, ABattleAfterTheMenuStartsWithAFreshHand) {
    Cards::selectedKing.defaultValue = "Warden";
    // The game's statics outlive a scene, so they are reset before the build and again at the end
    // for the tests that follow.
    game::GameManager::ResetStatics();
    game::KingBattle::Reset();
    game::GameManager* gm = game::BuildGameScene(world.scene);
    ASSERT_NE(gm, nullptr);
    world.StepFrames(1);
    CardManager* first = CardManager::Instance();
    // One Farm is clearly different from an opening hand of three, so a hand carried over into the
    // next battle would be noticed.
    first->CurrentCards().clear();
    CardManager::AddCard(CardData{game::CardId{"Farm"}, 0});
    ASSERT_EQ(first->CurrentCards().size(), 1u);

    gm->GoToMenu();
    world.StepFrames(2);
    // This has to come before the next Instance() call, which would create a new manager and be
    // counted here.
    EXPECT_EQ(world.scene.FindComponents<CardManager>(true).size(), 0u) << "the old hand is gone";
    CardManager* next = CardManager::Instance();
    EXPECT_EQ(next->CurrentCards().size(), 3u) << "the next battle deals a new opening hand";
    game::GameManager::ResetStatics();
    game::KingBattle::Reset();
}

}  // namespace
