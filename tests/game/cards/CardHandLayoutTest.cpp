// The hand at 720 x 1280 with the shipped cards whose texts take the most room: whatever the
// hand's size, every text is readable, fits its box, stays on its card, and no two cards' texts
// cover each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Label.h"
#include "game/cards/CardElement.h"
#include "game/cards/CardManager.h"
#include "game/cards/CardSelectPopup.h"
#include "game/content/CardAssets.h"
#include "game/screens/ScreenFixture.h"

namespace {

using game::CardElement;

struct ShownText {
    int card;
    const engine::Label* label;
    engine::Rect box;  // on the canvas
};

class CardHandLayoutTest : public ScreenTest {
protected:
    // The cards with the longest names and descriptions first.
    static std::vector<game::CardData> WordiestCards(size_t n) {
        std::vector<const game::CardAsset*> cards(game::CardAssets::Instance()->cardAssets.begin(),
                                                  game::CardAssets::Instance()->cardAssets.end());
        std::stable_sort(cards.begin(), cards.end(), [](const game::CardAsset* a, const game::CardAsset* b) {
            return a->description.size() + a->displayName.size() >
                   b->description.size() + b->displayName.size();
        });
        std::vector<game::CardData> hand;
        for (size_t i = 0; i < n && i < cards.size(); ++i) hand.push_back({game::CardId{cards[i]->name}, 0});
        return hand;
    }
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
    const float pixelsPerUnit = canvas->ScaleFactor();
    for (size_t n = 1; n <= 6; ++n) {
        SCOPED_TRACE(std::to_string(n) + " cards");
        game::CardManager::Instance()->CurrentCards() = WordiestCards(n);
        game::CanvasController::Open(game::CanvasController::Popups::CardSelect);
        world.StepFrames(10);
        auto* popup = game::CanvasController::GetPopup<game::CardSelectPopup>();
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(popup->cardElements.size(), n);

        const std::vector<ShownText> texts = TextsOf(popup->cardElements);
        for (const ShownText& t : texts) {
            SCOPED_TRACE(t.label->text);
            EXPECT_GE(t.label->fontSize * pixelsPerUnit, CardElement::kMinTextSize);
            const engine::Vec2 needed = engine::MeasureText(
                t.label->text, t.label->Style(1, t.label->wrap ? t.box.width : 0), *engine::Font::Default());
            EXPECT_LE(needed.x, t.box.width + 0.5f) << "clipped at the sides";
            EXPECT_LE(needed.y, t.box.height + 0.5f) << "clipped at the bottom";
            const engine::Rect card = popup->cardElements[static_cast<size_t>(t.card)]
                                          ->node()
                                          ->GetComponent<engine::RectTransform>()
                                          ->CanvasRect();
            EXPECT_TRUE(card.Contains({t.box.x, t.box.y}) &&
                        card.Contains({t.box.x + t.box.width - 0.01f, t.box.y + t.box.height - 0.01f}))
                << "leaves its card";
            EXPECT_GE(card.x, 0);
            EXPECT_LE(card.x + card.width, canvas->Size().x);
        }
        for (size_t a = 0; a < texts.size(); ++a)
            for (size_t b = a + 1; b < texts.size(); ++b)
                if (texts[a].card != texts[b].card) {
                    EXPECT_FALSE(texts[a].box.Overlaps(texts[b].box))
                        << texts[a].label->text << " / " << texts[b].label->text;
                }
        game::CanvasController::ClosePopup(game::CanvasController::Popups::CardSelect);
        world.StepFrames(30);
    }
}

TEST_F(CardHandLayoutTest, AKingCardSaysItIsTheKing) {
    game::CardManager::Instance()->CurrentCards() = {{game::CardId{"KingWarden"}, 0},
                                                     {game::CardId{"Farm"}, 0}};
    game::CanvasController::Open(game::CanvasController::Popups::CardSelect);
    auto* popup = game::CanvasController::GetPopup<game::CardSelectPopup>();
    ASSERT_EQ(popup->cardElements.size(), 2u);
    EXPECT_EQ(popup->cardElements[0]->cardTypeText->text, CardElement::kKingText);
    EXPECT_EQ(popup->cardElements[1]->cardTypeText->text, CardElement::kBuildingText);
}

}  // namespace
