// The hand's popups on the real game: cards dragged from the hand onto the board by pointer
// events at screen positions, and the card gift between waves with its bonus pick.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/services/Recordings.h"
#include "game/board/BoardTile.h"
#include "game/board/Grid.h"
#include "game/board/GridElement.h"
#include "game/board/KingBattle.h"
#include "game/cards/CardElement.h"
#include "game/cards/CardElementDrag.h"
#include "game/cards/CardManager.h"
#include "game/cards/CardSelectPopup.h"
#include "game/cards/HandTutorial.h"
#include "game/cards/NewCardPopup.h"
#include "game/content/ContentCheck.h"
#include "game/flow/FlowHooks.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameStartup.h"
#include "game/opponent/EnemyManager.h"
#include "game/save/PersistentData.h"
#include "game/save/PlayerData.h"
#include "game/ui/CanvasController.h"
#include "support/TestWorld.h"

namespace {

using game::CanvasController;
using game::CardElement;
using game::CardSelectPopup;
using game::GameManager;
using game::NewCardPopup;
using State = GameManager::GameState;
namespace Cards = game::PlayerData::Cards;

// Builds the whole game scene with its interface and drives it through the event system. The
// helpers open a popup, press and drag at screen points and find cells, so the tests see what a
// player's input would cause.
class CardPopupsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::SetDataFolder(std::filesystem::path(SPINWARD_SOURCE_DIR) / "data");
        game::ForgetContent();
        // The world's fresh store must not be answered from an earlier test's cached entries.
        game::PersistentDataBase::ForgetAllCachedValues();
        // Recordings, game statics, hooks and tutorial state are shared between tests, so they are
        // cleared before the scene is built and can react to them.
        framework::ClearRecordings();
        GameManager::ResetStatics();
        game::FlowHooks::Reset();
        game::HandTutorial::Reset();
        game::KingBattle::Reset();
        // The default is static, so the value found here is put back in TearDown.
        savedKing_ = Cards::selectedKing.defaultValue;
        Cards::selectedKing.defaultValue = "Warden";

        // The placement view: the board seen from the front and above.
        engine::Node* cam = world.scene.CreateNode("Main Camera");
        cam->SetPosition({0, 20.68f, -10.08f});
        cam->SetRotation(engine::Quat::Euler(55, 0, 0));
        cam->AddComponent<engine::Camera>()->orthographicSize = 6;
        game::BuildGameInterface(world.scene);
        gm = game::BuildGameScene(world.scene);
        ASSERT_NE(gm, nullptr);
        world.StepFrames(1);  // the first start goes straight into the battle
        grid = world.scene.FindComponent<game::Grid>(true);
        events = world.scene.FindComponent<engine::EventSystem>(true);
        // The helpers use both pointers unchecked, so set-up stops here if either is missing.
        ASSERT_TRUE(grid && events);
    }
    void TearDown() override {
        Cards::selectedKing.defaultValue = savedKing_;
        game::FlowHooks::Reset();
        game::HandTutorial::Reset();
        GameManager::ResetStatics();
    }

    // The two frames let the row take its places before a test reads card positions. The popup is
    // returned even if it did not open, so tests check IsOpen themselves.
    CardSelectPopup* OpenCardSelect() {
        CanvasController::Open(CanvasController::Popups::CardSelect);
        world.StepFrames(2);
        return CanvasController::GetPopup<CardSelectPopup>();
    }
    // A popup that was never made counts as closed, just like one that is hidden.
    static bool IsOpen(const engine::Component* popup) { return popup && popup->node()->ActiveInHierarchy(); }

    using Source = engine::PointerEvent::Source;
    // Hands the event straight to the event system at a screen position. It steps no frames, so
    // the caller decides how much time passes between events.
    void Pointer(engine::PointerEvent::Type type, engine::Vec2 at, Source source = Source::Touch) {
        events->ProcessPointer({type, 0, at, source});
    }
    // Down on the card, a few moves, up at `to`, then the frames for the drop to finish.
    void Drag(CardSelectPopup& popup, CardElement& card, engine::Vec2 to,
              const std::function<void(const game::CardElementDrag&)>& whileHeld = nullptr,
              Source source = Source::Touch) {
        // Taken before the press, because the card follows the pointer from then on.
        const engine::Vec2 from = popup.PressPoint(card);
        const auto* drag = card.node()->GetComponent<game::CardElementDrag>();
        Pointer(engine::PointerEvent::Type::Down, from, source);
        world.StepFrames(1);
        // Four equal steps with a frame after each, the last one exactly on the target. From x 100
        // to 300 the pointer passes 150, 200, 250 and 300, so the hover state is already that of
        // the drop point.
        for (int i = 1; i <= 4; ++i) {
            Pointer(engine::PointerEvent::Type::Move, from + (to - from) * (static_cast<float>(i) / 4),
                    source);
            world.StepFrames(1);
        }
        EXPECT_TRUE(drag->IsDragging()) << "the press took the card";
        // The card prefab sits in the row, so its parent identifies the row. A held card must have
        // a different parent.
        EXPECT_NE(card.node()->Parent(), popup.cardElementPrefab->node()->Parent())
            << "lifted out of the row";
        // Called before the release, while the drag and its preview still exist; an accepted drop
        // spends the card.
        if (whileHeld) whileHeld(*drag);
        Pointer(engine::PointerEvent::Type::Up, to, source);
        world.StepSeconds(0.4f);
    }
    // Takes the first match in the order of the grid and skips cells without a tile. Returns null
    // if there is no tile of the type.
    game::GridElement* FirstCell(game::TileType type) const {
        for (const auto& cell : grid->elements)
            if (cell && cell->boardTile && cell->boardTile->tileType() == type) return cell.Get();
        return nullptr;
    }

    TestWorld world;
    GameManager* gm = nullptr;
    game::Grid* grid = nullptr;
    engine::EventSystem* events = nullptr;

private:
    std::string savedKing_;
};

TEST_F(CardPopupsTest, DraggingTheLastCardOfThePhaseBuildsOnTheCellAndResumes) {
    CardSelectPopup* popup = OpenCardSelect();
    ASSERT_TRUE(IsOpen(popup));
    ASSERT_EQ(popup->Cards().size(), 3u);
    CardElement* card = popup->Cards()[0].Get();  // the opening unit card
    // Copied, since the card is spent by the drop and the comparison comes after it.
    const game::CardData data = card->cardData();
    game::GridElement* cell = FirstCell(game::TileType::Empty);
    ASSERT_NE(cell, nullptr);
    engine::Vec2 drop;
    // Works backwards from the cell to the screen point where a finger has to let go to hit it,
    // and writes that point into drop.
    ASSERT_TRUE(game::CardElementDrag::DropPointerFor(*cell, drop));

    Drag(*popup, *card, drop, [&](const game::CardElementDrag& drag) {
        EXPECT_EQ(drag.lastGridElement.Get(), cell);
        EXPECT_TRUE(drag.hoveringLevelUp) << "the empty cell takes the card";
        // The preview must be on the cell already while the card is held; x and z are compared
        // because they span the board.
        const engine::Node* preview = drag.boardTileModel.Get();
        ASSERT_NE(preview, nullptr);
        EXPECT_TRUE(preview->ActiveInHierarchy()) << "the tile's preview stands on the cell";
        EXPECT_NEAR(preview->Position().x, cell->node()->Position().x, 0.01f);
        EXPECT_NEAR(preview->Position().z, cell->node()->Position().z, 0.01f);
    });

    ASSERT_TRUE(cell->boardTile);
    ASSERT_FALSE(cell->boardTile->cards.empty());
    EXPECT_EQ(cell->boardTile->cards[0], data) << "the card's tile stands on the cell";
    // One of three opening cards is spent. The two left are the number at which placing ends, so
    // the popup closes and the battle resumes.
    EXPECT_EQ(game::CardManager::Instance()->CurrentCards().size(), 2u);
    EXPECT_FALSE(IsOpen(popup)) << "a hand of two ends the placement phase";
    EXPECT_EQ(GameManager::State(), State::Playing);
    EXPECT_TRUE(game::PlayerData::TutorialCardToGrid::HasDraggedCard.value());
    // Goes through the whole log, because a drop can appear to work and still have reported an
    // error.
    for (const engine::LogEntry& e : world.log.Entries())
        EXPECT_NE(e.level, engine::LogLevel::Error) << e.message;
}

// A finger would hide the cell it drops on, so a touch tests the point above it; a mouse pointer
// hides nothing and drops on the cell right under it. Released where a finger drops on the king
// (which refuses a unit card), a mouse builds on the free cell under the pointer instead.
TEST_F(CardPopupsTest, AMouseDropsOnTheCellUnderThePointerAFingerOnTheCellAboveIt) {
    game::CardManager::AddCard({game::CardId{"Farm"}, 0});  // the popup stays open after the first drop
    CardSelectPopup* popup = OpenCardSelect();
    ASSERT_TRUE(IsOpen(popup));
    engine::Vec2 underKing;
    // The release point that means the king's cell for a finger. For a mouse the same point lies
    // on a different cell, which is what separates the two passes.
    ASSERT_TRUE(game::CardElementDrag::DropPointerFor(*FirstCell(game::TileType::King), underKing));
    // Touch goes first because its refused drop leaves hand and board as they were, so the mouse
    // starts from the same position.
    for (const Source source : {Source::Touch, Source::Mouse}) {
        const bool mouse = source == Source::Mouse;
        SCOPED_TRACE(mouse ? "mouse" : "touch");
        // Read anew in each pass: four cards before the touch and four after, then three once the
        // mouse has built.
        const size_t hand = popup->Cards().size();
        CardElement* card = popup->Cards()[0].Get();  // a unit card
        const game::CardData data = card->cardData();

        Drag(*popup, *card, underKing, nullptr, source);

        EXPECT_EQ(popup->Cards().size(), mouse ? hand - 1 : hand) << "built only by the mouse";
        const game::GridElement* built = nullptr;
        // Searches the whole board, since the test does not work out which cell lies under the
        // mouse. The built tile is known by its first card.
        for (const auto& cell : grid->elements)
            if (cell && cell->boardTile && !cell->boardTile->cards.empty() &&
                cell->boardTile->cards[0] == data)
                built = cell.Get();
        EXPECT_EQ(built != nullptr, mouse);
    }
}

TEST_F(CardPopupsTest, ASecondCopyDroppedOnItsTileLevelsItUp) {
    // The first level deals the unit card twice; one more card keeps the popup open after the build.
    game::CardManager::AddCard({game::CardId{"Farm"}, 0});
    CardSelectPopup* popup = OpenCardSelect();
    ASSERT_EQ(popup->Cards().size(), 4u);
    const game::CardData unit = popup->Cards()[0]->cardData();
    // The two copies are at places 0 and 2; the whole card data is compared, level included.
    ASSERT_EQ(popup->Cards()[2]->cardData(), unit);
    game::GridElement* cell = FirstCell(game::TileType::Empty);
    engine::Vec2 drop;
    ASSERT_TRUE(game::CardElementDrag::DropPointerFor(*cell, drop));
    Drag(*popup, *popup->Cards()[0].Get(), drop);
    ASSERT_TRUE(IsOpen(popup));
    ASSERT_EQ(popup->Cards().size(), 3u);
    // Kept so that the end of the test can tell a levelled tile from a new one put in its place.
    game::BoardTile* tile = cell->boardTile.Get();
    ASSERT_EQ(tile->tileLevel, 0);

    // The first copy has left the row, so the second has moved from place 2 to place 1.
    Drag(*popup, *popup->Cards()[1].Get(), drop, [&](const game::CardElementDrag& drag) {
        EXPECT_TRUE(drag.hoveringLevelUp);
        const engine::Node* preview = drag.boardTileModel.Get();
        EXPECT_TRUE(!preview || !preview->ActiveInHierarchy())
            << "a level-up shows the tile itself, no preview";
    });

    EXPECT_EQ(cell->boardTile.Get(), tile) << "the tile stays and levels up";
    EXPECT_EQ(tile->tileLevel, 1);
    // Two of four cards are spent, which brings the hand down to two and ends the phase.
    EXPECT_EQ(game::CardManager::Instance()->CurrentCards().size(), 2u);
    EXPECT_EQ(GameManager::State(), State::Playing);
}

// Tries a cell that refuses the card and a point with no cell at all. Both must leave parent,
// place in the row, position and hand unchanged.
TEST_F(CardPopupsTest, ARefusedDropReturnsTheCardToItsPlace) {
    struct Case {
        const char* where;
        bool onKing;  // else far above the board
    };
    for (const Case c : {Case{"the king's cell", true}, Case{"no cell", false}}) {
        SCOPED_TRACE(c.where);
        CardSelectPopup* popup = OpenCardSelect();
        // In the second round this also shows that the first refused drop spent nothing.
        ASSERT_EQ(popup->Cards().size(), 3u);
        CardElement* card = popup->Cards()[0].Get();  // a unit card: the king refuses it
        engine::Node* row = card->node()->Parent();
        const int index = card->node()->SiblingIndex();
        const engine::Vec2 home = card->node()->GetComponent<engine::RectTransform>()->anchoredPosition;
        // The default is the point off the board: 88 percent of the screen height, about 1126 on a
        // screen 1280 high. The king case overwrites it.
        engine::Vec2 drop{360, static_cast<float>(engine::Screen::height()) * 0.88f};
        if (c.onKing) {
            ASSERT_TRUE(game::CardElementDrag::DropPointerFor(*FirstCell(game::TileType::King), drop));
        }

        Drag(*popup, *card, drop);
        // The card travels back to the row, so its position is read only after this extra second.
        world.StepSeconds(1);

        EXPECT_TRUE(IsOpen(popup));
        EXPECT_EQ(card->node()->Parent(), row);
        EXPECT_EQ(card->node()->SiblingIndex(), index);
        const engine::Vec2 now = card->node()->GetComponent<engine::RectTransform>()->anchoredPosition;
        // The return is animated, so a unit of difference is allowed.
        EXPECT_NEAR(now.x, home.x, 1);
        EXPECT_NEAR(now.y, home.y, 1);
        EXPECT_EQ(game::CardManager::Instance()->CurrentCards().size(), 3u) << "nothing is spent";
        // The state that holds during placement, showing that a refused drop does not start the
        // battle.
        EXPECT_EQ(GameManager::State(), State::Menu);
    }
}

TEST_F(CardPopupsTest, PlacementsGoOnUntilTwoCardsAreLeft) {
    // Two bonus start cards: the opening phase asks for three placements.
    game::CardManager::AddCard({game::CardId{"Farm"}, 0});
    game::CardManager::AddCard({game::CardId{"Archers"}, 0});
    CardSelectPopup* popup = OpenCardSelect();
    ASSERT_EQ(popup->Cards().size(), 5u);
    // Five cards go down to 4, 3 and 2, and the popup has to be open before each placement.
    for (const size_t left : {4u, 3u, 2u}) {
        ASSERT_TRUE(IsOpen(popup));
        EXPECT_EQ(GameManager::State(), State::Menu);
        // Reports the placement directly, without a drag, so this test covers only the counting
        // and the end of the phase.
        popup->PlacedCard(popup->Cards().front().Get());
        world.StepFrames(1);
        EXPECT_EQ(game::CardManager::Instance()->CurrentCards().size(), left);
        // At two cards the popup has closed, so its row is compared only while cards are still to
        // be placed.
        if (left > 2) {
            EXPECT_EQ(popup->Cards().size(), left) << "the row shows the hand again";
        }
    }
    EXPECT_FALSE(IsOpen(popup));
    EXPECT_EQ(GameManager::State(), State::Playing);
    // The popup's pause must give way to the speed the game is set to, not simply to 1.
    EXPECT_EQ(engine::Time::timeScale(), game::FlowHooks::gameSpeed);
}

TEST_F(CardPopupsTest, ABonusPickFollowsEveryFifthWave) {
    auto* opponent = world.scene.FindComponent<game::EnemyManager>(true);
    ASSERT_NE(opponent, nullptr);
    // Waves on both sides of the rule. The index counts from 0, so 4, 9 and 14 are the fifth,
    // tenth and fifteenth waves and bring a bonus; 3, 8 and 13 come just before them.
    for (const int waveIdx : {3, 4, 8, 9, 13, 14}) {
        SCOPED_TRACE(testing::Message() << "waveIdx " << waveIdx);
        const bool bonus = (waveIdx + 1) % 5 == 0;
        opponent->waveIdx = waveIdx;
        // The hand carries over from round to round, so the size is read anew. Starting from three
        // cards it grows to 4, 6, 7, 9, 10 and 12.
        const size_t handBefore = game::CardManager::Instance()->CurrentCards().size();
        CanvasController::Open(CanvasController::Popups::NewCard);
        world.StepSeconds(0.3f);
        auto* gift = CanvasController::GetPopup<NewCardPopup>();
        ASSERT_TRUE(IsOpen(gift));
        ASSERT_EQ(gift->Group2Shown(), bonus);
        // The player is told what the second row is, and only then.
        EXPECT_EQ(gift->title->text, bonus ? NewCardPopup::kBonusTitle : NewCardPopup::kTitle);
        EXPECT_EQ(gift->bonusText->node()->ActiveInHierarchy(), bonus);
        if (bonus) {
            EXPECT_EQ(gift->bonusText->text, NewCardPopup::kBonusExplained);
        }
        // Down and up at the same point without a move between them make a click, not a drag. The
        // time afterwards lets the popup react before the checks.
        auto tap = [&](CardElement* card) {
            const engine::Vec2 at = card->ScreenCenter();
            Pointer(engine::PointerEvent::Type::Down, at);
            Pointer(engine::PointerEvent::Type::Up, at);
            world.StepSeconds(0.3f);
        };
        if (bonus) {
            // Deliberately the wrong order: a bonus card tapped before the first pick must neither
            // be added nor close the row.
            tap(gift->BonusCards()[0].Get());
            EXPECT_TRUE(gift->Group2Shown()) << "the bonus waits for a first pick";
            EXPECT_EQ(game::CardManager::Instance()->CurrentCards().size(), handBefore);
            // The first pick adds one card and hides the first row, but the popup stays open for
            // the bonus.
            tap(gift->OfferedCards()[1].Get());
            EXPECT_TRUE(IsOpen(gift));
            EXPECT_FALSE(gift->Group1Shown());
            EXPECT_EQ(gift->bonusText->text, NewCardPopup::kBonusNext);
            EXPECT_EQ(game::CardManager::Instance()->CurrentCards().size(), handBefore + 1);
            // Only now does a bonus card count, which makes two cards from this gift.
            tap(gift->BonusCards()[2].Get());
        } else {
            tap(gift->OfferedCards()[0].Get());
        }
        EXPECT_FALSE(IsOpen(gift));
        // The test never opens this popup here: finishing the gift has to bring up the hand with
        // the new cards already in it.
        auto* select = CanvasController::GetPopup<CardSelectPopup>();
        EXPECT_TRUE(IsOpen(select));
        const size_t handAfter = handBefore + (bonus ? 2 : 1);
        EXPECT_EQ(game::CardManager::Instance()->CurrentCards().size(), handAfter);
        EXPECT_EQ(select->Cards().size(), handAfter);
    }
}

TEST_F(CardPopupsTest, ARerollDealsANewOfferWhileRerollsAreLeft) {
    // Exactly one reroll, so a single press tests both the new offer and the button going away.
    GameManager::CardRerolls = 1;
    CanvasController::Open(CanvasController::Popups::NewCard);
    world.StepSeconds(0.3f);
    auto* gift = CanvasController::GetPopup<NewCardPopup>();
    engine::Button* reroll = gift->RerollButton();
    ASSERT_TRUE(reroll && reroll->node()->ActiveInHierarchy());
    const auto* rect = reroll->node()->GetComponent<engine::RectTransform>();
    const engine::Rect r = rect->CanvasRect();
    // The rectangle is in canvas units but pointer events use screen points, so the centre is
    // converted. A button at x 100 with width 80 is pressed at canvas x 140.
    const engine::Vec2 at = rect->RootCanvas()->CanvasToScreenPoint({r.x + r.width / 2, r.y + r.height / 2});
    Pointer(engine::PointerEvent::Type::Down, at);
    Pointer(engine::PointerEvent::Type::Up, at);
    world.StepFrames(1);
    // The reroll is spent while the popup stays open, so the player can still choose from the new
    // offer.
    EXPECT_EQ(GameManager::CardRerolls, 0);
    EXPECT_TRUE(IsOpen(gift));
    EXPECT_FALSE(reroll->node()->ActiveInHierarchy()) << "no rerolls left, no button";
}

}  // namespace
