// The hand at 720 x 1280 with the shipped cards whose texts take the most room: whatever the
// hand's size, every text is readable, fits its box, stays on its card, and no two cards' texts
// cover each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/art/Pictures.h"
#include "game/cards/CardElement.h"
#include "game/cards/CardManager.h"
#include "game/cards/CardSelectPopup.h"
#include "game/content/CardAssets.h"
#include "game/screens/ScreenFixture.h"

namespace {

using game::CardElement;

// One visible text of an opened hand. The card is an index into the list given to TextsOf, and the
// label is borrowed from that card, so use these entries before the hand is closed.
struct ShownText {
    int card;
    const engine::Label* label;
    engine::Rect box;  // on the canvas
};

// Opens the card selection on a hand of the test's choosing and reads back the laid-out
// rectangles. All boxes are in canvas coordinates, so texts, pictures and cards can be compared
// directly.
class CardHandLayoutTest : public ScreenTest {
protected:
    // The cards with the longest names and descriptions first.
    static std::vector<game::CardData> WordiestCards(size_t n) {
        std::vector<const game::CardAsset*> cards(game::CardAssets::Instance()->cardAssets.begin(),
                                                  game::CardAssets::Instance()->cardAssets.end());
        // The length of both strings together stands in for the room they need. The stable sort
        // keeps cards of equal length in asset order, so the same assets give the same hand on
        // each run.
        std::stable_sort(cards.begin(), cards.end(), [](const game::CardAsset* a, const game::CardAsset* b) {
            return a->description.size() + a->displayName.size() >
                   b->description.size() + b->displayName.size();
        });
        std::vector<game::CardData> hand;
        // Gives fewer than n cards if there are not enough assets; the size check after OpenHand
        // in the text test would then fail.
        for (size_t i = 0; i < n && i < cards.size(); ++i) hand.push_back({game::CardId{cards[i]->name}, 0});
        return hand;
    }
    // The card selection opened on the hand, laid out.
    game::CardSelectPopup* OpenHand(std::vector<game::CardData> hand) {
        // The hand is replaced before the popup opens, so that the popup builds its cards from
        // this one and not from a dealt hand.
        game::CardManager::Instance()->CurrentCards() = std::move(hand);
        game::CanvasController::Open(game::CanvasController::Popups::CardSelect);
        // The rectangles are read right after this returns, so the layout gets its frames here.
        world.StepFrames(10);
        return game::CanvasController::GetPopup<game::CardSelectPopup>();
    }
    void CloseHand() {
        game::CanvasController::ClosePopup(game::CanvasController::Popups::CardSelect);
        // Gives the closing popup frames to finish before a loop opens the next size.
        world.StepFrames(30);
    }
    // Collects name, level, type and description of each card. Missing labels and empty texts are
    // left out, since an empty text covers nothing and would only cause false overlaps.
    std::vector<ShownText> TextsOf(const std::vector<engine::Handle<CardElement>>& cards) const {
        std::vector<ShownText> out;
        for (size_t i = 0; i < cards.size(); ++i)
            for (const auto* label : {cards[i]->cardNameText.Get(), cards[i]->cardLevelText.Get(),
                                      cards[i]->cardTypeText.Get(), cards[i]->cardDescriptionText.Get()})
                if (label && !label->text.empty())
                    out.push_back({static_cast<int>(i), label,
                                   label->node()->GetComponent<engine::RectTransform>()->CanvasRect()});
        return out;
    }
};

TEST_F(CardHandLayoutTest, HandsOfOneToSixCardsKeepEveryTextReadableInsideItsCardAndApart) {
    // Font sizes are in canvas units, while the smallest readable size is checked in pixels. At a
    // scale of 0.5, a size of 30 counts as 15.
    const float pixelsPerUnit = canvas->ScaleFactor();
    for (size_t n = 1; n <= 6; ++n) {
        SCOPED_TRACE(std::to_string(n) + " cards");
        auto* popup = OpenHand(WordiestCards(n));
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(popup->cardElements.size(), n);

        const std::vector<ShownText> texts = TextsOf(popup->cardElements);
        for (const ShownText& t : texts) {
            SCOPED_TRACE(t.label->text);
            EXPECT_GE(t.label->fontSize * pixelsPerUnit, CardElement::kMinTextSize);
            // A wrapping label is measured at the width of its box, so too much text shows up as
            // height. A label that does not wrap is measured with 0 as its width, so too much text
            // shows up as width.
            const engine::Vec2 needed = engine::MeasureText(
                t.label->text, t.label->Style(1, t.label->wrap ? t.box.width : 0), *engine::Font::Default());
            // Half a unit of slack absorbs rounding between measuring and layout.
            EXPECT_LE(needed.x, t.box.width + 0.5f) << "clipped at the sides";
            EXPECT_LE(needed.y, t.box.height + 0.5f) << "clipped at the bottom";
            const engine::Rect card = popup->cardElements[static_cast<size_t>(t.card)]
                                          ->node()
                                          ->GetComponent<engine::RectTransform>()
                                          ->CanvasRect();
            // The far corner is pulled in by 0.01 so that a box ending exactly on the card's edge
            // still counts as inside.
            EXPECT_TRUE(card.Contains({t.box.x, t.box.y}) &&
                        card.Contains({t.box.x + t.box.width - 0.01f, t.box.y + t.box.height - 0.01f}))
                << "leaves its card";
            // Staying on the card is not enough if the card itself hangs off the canvas, so its
            // left and right edges are checked too.
            EXPECT_GE(card.x, 0);
            EXPECT_LE(card.x + card.width, canvas->Size().x);
        }
        // Starting b after a visits each pair once, and pairs on the same card are skipped. Six
        // cards with three texts each give 18 texts and 153 pairs, of which 135 are compared.
        for (size_t a = 0; a < texts.size(); ++a)
            for (size_t b = a + 1; b < texts.size(); ++b)
                if (texts[a].card != texts[b].card) {
                    EXPECT_FALSE(texts[a].box.Overlaps(texts[b].box))
                        << texts[a].label->text << " / " << texts[b].label->text;
                }
        CloseHand();
    }
}

TEST_F(CardHandLayoutTest, AKingCardSaysItIsTheKing) {
    game::CardManager::Instance()->CurrentCards() = {{game::CardId{"KingWarden"}, 0},
                                                     {game::CardId{"Farm"}, 0}};
    // No frames are stepped, so the type texts have to be filled in by the time Open returns.
    game::CanvasController::Open(game::CanvasController::Popups::CardSelect);
    auto* popup = game::CanvasController::GetPopup<game::CardSelectPopup>();
    ASSERT_EQ(popup->cardElements.size(), 2u);
    EXPECT_EQ(popup->cardElements[0]->cardTypeText->text, CardElement::kKingText);
    EXPECT_EQ(popup->cardElements[1]->cardTypeText->text, CardElement::kBuildingText);
}

// Pictures as the game makes them at start (here plain squares, as no GL runs in tests).
class CardPicturesTest : public CardHandLayoutTest {
protected:
    // The pictures are registered under each card's icon name before a hand opens. The texture
    // carries the same name, which lets the tests tell which picture a card took.
    void SetUp() override {
        CardHandLayoutTest::SetUp();
        for (const game::CardAsset* card : game::CardAssets::Instance()->cardAssets)
            game::art::Pictures::Set(card->icon, {std::make_shared<engine::Texture>(8, 8, card->icon)});
    }
    // The pictures are held statically and would outlive the test; the test that expects a card to
    // have no sprite depends on an empty store.
    void TearDown() override {
        game::art::Pictures::Clear();
        CardHandLayoutTest::TearDown();
    }
};

TEST_F(CardPicturesTest, EveryCardShowsItsPictureSquareInsideTheCardAndClearOfItsTexts) {
    for (size_t n = 1; n <= 6; ++n) {
        SCOPED_TRACE(std::to_string(n) + " cards");
        auto* popup = OpenHand(WordiestCards(n));
        ASSERT_NE(popup, nullptr);
        const std::vector<ShownText> texts = TextsOf(popup->cardElements);
        for (size_t i = 0; i < popup->cardElements.size(); ++i) {
            const CardElement& card = *popup->cardElements[i];
            const engine::Image* icon = card.cardIcon.Get();
            ASSERT_TRUE(icon && icon->sprite);
            // Compares names, so a card showing another card's picture fails even though it has a
            // sprite.
            EXPECT_EQ(icon->sprite->texture->Name(), card.cardData().cardId.value()->icon);
            EXPECT_TRUE(card.cardIconText->text.empty()) << "no initial over a picture";
            ASSERT_TRUE(icon->node()->ActiveInHierarchy()) << "a hand of " << n << " has room for pictures";
            const engine::Rect box = icon->node()->GetComponent<engine::RectTransform>()->CanvasRect();
            // The card may scale the picture to fit the hand, but width and height must stay equal
            // to within half a unit.
            EXPECT_NEAR(box.width, box.height, 0.5f);
            const engine::Rect outer = card.node()->GetComponent<engine::RectTransform>()->CanvasRect();
            EXPECT_TRUE(outer.Contains({box.x, box.y}) &&
                        outer.Contains({box.x + box.width - 0.01f, box.y + box.height - 0.01f}));
            for (const ShownText& t : texts) {
                // Only the card's own texts are compared with its picture; those of its neighbours
                // are skipped.
                if (t.card == static_cast<int>(i)) {
                    EXPECT_FALSE(box.Overlaps(t.box)) << t.label->text;
                }
            }
        }
        CloseHand();
    }
}

TEST_F(CardPicturesTest, BordersAndFacesFollowTheCardsType) {
    // Border and face are looked up separately: KingWarden has the building border but the unit
    // face, so one cannot be derived from the other.
    const struct {
        const char* card;
        const char* border;
        const char* face;
    } cases[] = {
        {"Archers", "Cards/BorderUnit", "Cards/BackUnit"},
        {"KingWarden", "Cards/BorderBuilding", "Cards/BackUnit"},
        {"Farm", "Cards/BorderBuilding", "Cards/BackBuilding"},
        {"Catapult", "Cards/BorderBuilding", "Cards/BackBuilding"},
        {"Upgrade", "Cards/BorderSpell", "Cards/BackSpell"},
    };
    std::vector<game::CardData> hand;
    // The hand follows the order of the table, so index i means the same card in cases and in the
    // popup.
    for (const auto& c : cases) hand.push_back({game::CardId{c.card}, 0});
    auto* popup = OpenHand(hand);
    ASSERT_EQ(popup->cardElements.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].card);
        const CardElement& card = *popup->cardElements[i];
        ASSERT_TRUE(card.cardBorder->sprite && card.cardBack->sprite);
        EXPECT_EQ(card.cardBorder->sprite->texture->Name(), cases[i].border);
        EXPECT_EQ(card.cardBack->sprite->texture->Name(), cases[i].face);
        // The border sprite is shared by cards of a type, while its tint comes from the single
        // card's asset.
        EXPECT_EQ(card.cardBorder->color, card.cardData().cardId.value()->cardColor);
    }
}

// Uses the base fixture, which registers no pictures, so the card falls back to the first letter
// of its name.
TEST_F(CardHandLayoutTest, WithoutPicturesACardShowsItsInitial) {
    auto* popup = OpenHand({{game::CardId{"Archers"}, 0}, {game::CardId{"Farm"}, 0}});
    ASSERT_EQ(popup->cardElements.size(), 2u);
    EXPECT_EQ(popup->cardElements[0]->cardIconText->text, "A");
    EXPECT_FALSE(popup->cardElements[0]->cardIcon->sprite);
}

}  // namespace
