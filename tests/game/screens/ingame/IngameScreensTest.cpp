// The battle's screens on the real canvas and game scene, driven as a player drives them: taps at
// the screen points of their buttons, and what their labels show.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/render/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/services/Recordings.h"
#include "framework/services/Sounds.h"
#include "framework/ui/CanvasControllerBase.h"
#include "game/analytics/Analytics.h"
#include "game/board/KingBattle.h"
#include "game/content/ContentCheck.h"
#include "game/flow/FlowHooks.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameStartup.h"
#include "game/meta/Ranking.h"
#include "game/models/Palette.h"
#include "game/opponent/EnemyFlow.h"
#include "game/opponent/EnemyManager.h"
#include "game/save/PlayerData.h"
#include "game/save/SaveLocation.h"
#include "game/screens/ingame/BattleProgressBar.h"
#include "game/screens/ingame/GameOverPopup.h"
#include "game/screens/ingame/IngameUI.h"
#include "game/screens/ingame/WaveCounterPopup.h"
#include "game/tutorial/TutorialUI.h"
#include "game/ui/CanvasController.h"
#include "game/ui/GameCanvas.h"
#include "support/TestWorld.h"

namespace {

using game::CanvasController;
using game::GameManager;
using Banner = game::WaveCounterPopup::Banner;
namespace PD = game::PlayerData;

// Runs the whole interface and the game scene on a test world with its own store. Tests open
// screens through the CanvasController, through the flow hooks or by starting a battle, then read
// the screens' labels and the saved values.
class IngameScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::Set(720, 1280);
        engine::Resources::SetDataFolder(std::filesystem::path(SPINWARD_SOURCE_DIR) / "data");
        game::ForgetContent();
        framework::ClearRecordings();
        game::Analytics::Recording().Clear();
        GameManager::ResetStatics();
        game::FlowHooks::Reset();
        game::EnemyFlow::Reset();
        game::KingBattle::Reset();
        framework::CanvasControllerCore::ResetStatics();
        game::UseStore(world.store);  // no value cached from an earlier test
        // Written after UseStore, so that it lands in this test's store. It marks the game as
        // started before, and the tests meet the ordinary flow.
        PD::Levels::IsFirstTimeStarting.value(false);
        game::BuildGameInterface(world.scene);
        manager = game::BuildGameScene(world.scene);
        // One frame runs before the test body, so that what the scene does on its first frame is
        // already behind it.
        world.StepFrames(1);
    }
    void TearDown() override {
        // The world is a member and is destroyed only after TearDown, so the game lets go of its
        // store while the store still exists.
        game::UseStore(nullptr);
        // The time scale is global, and tests here leave it at 1 or 2, or freeze it at 0.
        engine::Time::SetTimeScale(1);
        game::GameScreens::Clear();
        game::FlowHooks::Reset();
        game::EnemyFlow::Reset();
        GameManager::ResetStatics();
    }

    // The enum's value is the index into the controller's popups. ActiveSelf reads the popup's own
    // switch, whatever its parents' state.
    bool PopupOpen(CanvasController::Popups p) {
        return CanvasController::Instance()->popups[static_cast<int>(p)]->ActiveSelf();
    }
    bool PanelOpen(CanvasController::Panels p) {
        return CanvasController::Instance()->panels[static_cast<int>(p)]->ActiveSelf();
    }
    // A tap at the middle of the button as the screen shows it, through the event system.
    void Tap(const engine::Button* button) {
        auto* rect = button->node()->GetComponent<engine::RectTransform>();
        // The root canvas does the conversion to the screen, since the button may lie deep inside
        // a panel or popup.
        const engine::Canvas* canvas = rect->RootCanvas();
        const engine::Vec2 at = canvas->CanvasToScreenRect(rect->CanvasRect()).Center();
        auto* events = world.scene.FindComponent<engine::EventSystem>();
        events->ProcessPointer({engine::PointerEvent::Type::Down, 0, at});
        events->ProcessPointer({engine::PointerEvent::Type::Up, 0, at});
    }
    // The result is set before the popup opens, because opening is when the popup reads it and
    // pays. The battle itself is not played.
    game::GameOverPopup* OpenGameOver(bool won) {
        GameManager::didWin = won;
        CanvasController::Open(CanvasController::Popups::GameOver);
        return CanvasController::GetPopup<game::GameOverPopup>();
    }

    TestWorld world;
    GameManager* manager = nullptr;
};

// Every case is one battle, and its popup is checked twice: once after the first opening and once
// after a second one for the same result. The two equal defeats show that a new battle is charged
// again even when its result repeats the last.
TEST_F(IngameScreensTest, GameOverPaysCoinsAndTrophiesAndAdvancesTheLevelOncePerBattle) {
    struct Case {
        bool won;
        int trophies;
        int levels;
        const char* title;
        const char* counter;
    } cases[] = {
        {true, 5, 1, "VICTORY", "+5"}, {false, -4, 0, "DEFEAT", "-4"}, {false, -4, 0, "DEFEAT", "-4"}};
    for (const Case& c : cases) {
        GameManager::OnGameStarted.Raise();  // a new battle owes a payout
        // The amounts are read after the battle's start and before the popup opens, so the
        // differences below come from the popup alone.
        const int coins = PD::Currency::GetCurrencyAmount(game::CurrencyType::Coins);
        const int rank = PD::PlayerStats::PlayerRank.value();
        const int level = PD::Levels::SelectedLevelIdx.value();
        // Cleared after the start was raised, so the single event expected below can come only
        // from the popup.
        game::Analytics::Recording().Clear();

        game::GameOverPopup* popup = OpenGameOver(c.won);
        ASSERT_NE(popup, nullptr);
        for (int reopen = 0; reopen < 2; ++reopen) {
            const int paid = PD::Currency::GetCurrencyAmount(game::CurrencyType::Coins) - coins;
            if (c.won) {
                // The coins of a win vary, so only their range is checked: from 200 up to, but not
                // including, 350. A defeat pays none.
                EXPECT_GE(paid, 200);
                EXPECT_LT(paid, 350);
            } else {
                EXPECT_EQ(paid, 0);
            }
            EXPECT_EQ(popup->CoinsPaid(), paid);
            // The parent is checked because the whole coin display, not just its number, is hidden
            // on a defeat.
            EXPECT_EQ(popup->coinReward->node()->Parent()->ActiveInHierarchy(), c.won)
                << "coins show on a win";
            EXPECT_EQ(PD::PlayerStats::PlayerRank.value(), rank + c.trophies);
            EXPECT_EQ(PD::Levels::SelectedLevelIdx.value(), level + c.levels);
            EXPECT_EQ(popup->title->text, c.title);
            EXPECT_EQ(popup->trophyCounter->text, c.counter);
            EXPECT_EQ(popup->Won(), c.won);
            // Still one event on the second pass: opening again neither pays nor reports. This is
            // an assert because the next line reads the first element.
            ASSERT_EQ(game::Analytics::Recording().Events().size(), 1u);
            const game::AnalyticsEvent& e = game::Analytics::Recording().Events()[0];
            EXPECT_EQ(e.name, "battleFinished");
            EXPECT_EQ(e.fields.value("score", 0), c.trophies);
            // Opened again for the same result: nothing more is paid.
            CanvasController::ClosePopup(CanvasController::Popups::GameOver);
            CanvasController::Open(CanvasController::Popups::GameOver);
        }
        CanvasController::ClosePopup(CanvasController::Popups::GameOver);
    }
    // Trophies start from 0 in the fresh store: 5 - 4 - 4 = -3, and no step stops at zero.
    EXPECT_EQ(PD::PlayerStats::PlayerRank.value(), 5 - 8) << "trophies go below zero";
    EXPECT_EQ(world.log.Count("", engine::LogLevel::Error), 0);
}

// Continue has two ways out, chosen by whether the result unlocked a king: the celebration popup
// if so, the main panel if not.
TEST_F(IngameScreensTest, ContinueLeadsToTheUnlockedKingOrBackToTheMenu) {
    // The first win unlocks the king of the next level.
    game::GameOverPopup* popup = OpenGameOver(true);
    ASSERT_TRUE(popup->unlockKing);
    EXPECT_EQ(popup->UnlockedKing(), "Huntress");
    Tap(popup->continueButton.Get());
    EXPECT_FALSE(PopupOpen(CanvasController::Popups::GameOver));
    EXPECT_TRUE(PopupOpen(CanvasController::Popups::UnlockNewKing));

    // A new battle has to start first, or the second result would count as the first one opened
    // again.
    GameManager::OnGameStarted.Raise();
    popup = OpenGameOver(false);
    ASSERT_FALSE(popup->unlockKing);
    // Into the battle as play goes: the menu's bottom bar closes with the menu.
    framework::CanvasControllerCore::Current()->CloseAllOverlays();
    CanvasController::Open(CanvasController::Panels::Ingame);
    Tap(popup->continueButton.Get());
    // The panels are checked after two frames, not straight after the tap.
    world.StepFrames(2);
    EXPECT_FALSE(PopupOpen(CanvasController::Popups::GameOver));
    EXPECT_TRUE(PanelOpen(CanvasController::Panels::Main));
    EXPECT_EQ(world.log.Count("", engine::LogLevel::Error), 0);
}

// First the text rule is checked by itself, then each banner in the order of a battle. The number
// shown is total minus wave: 5 - 3 = 2 waves left. With one left, as for 4 of 5 or 0 of 1, the
// banner says that the king is coming.
TEST_F(IngameScreensTest, WaveCounterBannersShowTheirTexts) {
    struct Case {
        int wave, total;
        const char* text;
    } cases[] = {{0, 5, "King arrives in <color=#FFBF3B> \r\n5  </color> waves"},
                 {3, 5, "King arrives in <color=#FFBF3B> \r\n2  </color> waves"},
                 {4, 5, "KING IS COMING !!"},
                 {0, 1, "KING IS COMING !!"}};
    for (const Case& c : cases)
        EXPECT_EQ(game::WaveCounterPopup::KingArrivesText(c.wave, c.total), c.text)
            << c.wave << " of " << c.total;

    // The battle's start shows the goal, which gives way to the opening hand after 3.33 s.
    game::EnemyManager::Instance()->LoadKing();
    manager->StartGame();
    auto* popup = CanvasController::GetPopup<game::WaveCounterPopup>();
    ASSERT_EQ(popup->Showing(), Banner::LevelGoal);
    EXPECT_NE(popup->Text().find("Defeat"), std::string::npos);
    // The two steps close in on the 3.33 s: at 3.2 s the goal still stands, at 3.4 s it is gone.
    world.StepSeconds(3.2f);
    EXPECT_EQ(popup->Showing(), Banner::LevelGoal);
    world.StepSeconds(0.2f);
    EXPECT_EQ(popup->Showing(), Banner::None);
    EXPECT_TRUE(PopupOpen(CanvasController::Popups::CardSelect));

    // The king's banner counts the waves left, then starts the battle panel's bar.
    CanvasController::Open(CanvasController::Panels::Ingame);
    // The popup closed itself with the last banner, so it is opened again before the next one is
    // asked for.
    game::FlowHooks::OpenPopup(game::FlowHooks::Popups::WaveCounter);
    game::FlowHooks::ShowKingArrives();
    EXPECT_EQ(popup->Showing(), Banner::KingArrives);
    // The expected text is made from the loaded king's own number of waves, so the test holds
    // whatever the content sets.
    EXPECT_EQ(popup->Text(),
              game::WaveCounterPopup::KingArrivesText(0, game::EnemyManager::Instance()->TotalWaves()));
    world.StepSeconds(3.1f);
    EXPECT_EQ(popup->Showing(), Banner::None);
    EXPECT_TRUE(CanvasController::GetPanel<game::IngameUI>()->battleProgressBar->node()->ActiveSelf());

    // A completed wave: its banner and sound, and it stays.
    game::EnemyFlow::ShowWaveComplete();
    EXPECT_EQ(popup->Showing(), Banner::WaveComplete);
    EXPECT_EQ(popup->Text(), "Get ready for your next card");
    EXPECT_EQ(framework::Sounds::Recording().Count("WaveComplete"), 1);
    // Five seconds are longer than either timed banner above lasted, so this one does not close by
    // itself.
    world.StepSeconds(5);
    EXPECT_EQ(popup->Showing(), Banner::WaveComplete);
}

// The opponent counts its waves from 1 and once more after the last one, when the battle is won:
// the counter shows the king's wave by name and never a round past the total.
TEST_F(IngameScreensTest, TheRoundCounterNamesTheKingsWaveAndNeverCountsPastTheTotal) {
    CanvasController::Open(CanvasController::Panels::Ingame);
    auto* panel = CanvasController::GetPanel<game::IngameUI>();
    ASSERT_NE(panel, nullptr);
    // The name appears as soon as the wave reaches the total: 4 of 5 is still a number, 5 of 5 is
    // the king. A battle of one wave is the king's from the start, and 6 of 5 is the extra count
    // after the win.
    const struct {
        int wave, total;
        const char* shown;
    } cases[] = {{1, 5, "Round 1 of 5"}, {4, 5, "Round 4 of 5"}, {5, 5, "King's round"},
                 {6, 5, "King's round"}, {1, 1, "King's round"}, {14, 15, "Round 14 of 15"}};
    for (const auto& c : cases) {
        game::EnemyFlow::ShowWaveCounter(c.wave, c.total);
        EXPECT_EQ(panel->waveCounter->text, c.shown) << c.wave << " of " << c.total;
    }
}

// The button changes the chosen speed and its label at once, but the engine's time scale only if
// time is running. A frozen battle takes the new speed when it resumes.
TEST_F(IngameScreensTest, TheSpeedButtonAppliesAtOnceOnlyWhileTheBattleRuns) {
    CanvasController::Open(CanvasController::Panels::Ingame);
    auto* panel = CanvasController::GetPanel<game::IngameUI>();
    ASSERT_EQ(panel->speedText->text, "X1");
    engine::Time::SetTimeScale(0);  // frozen for card placement
    Tap(panel->speedButton.Get());
    EXPECT_EQ(panel->speedText->text, "X2");
    EXPECT_EQ(game::IngameUI::gameSpeed(), 2);
    // Were the scale set here, the battle would run on while the player still places cards.
    EXPECT_EQ(engine::Time::timeScale(), 0);
    manager->ResumeGame();
    // Resuming restores the chosen speed of 2 and not a plain 1.
    EXPECT_EQ(engine::Time::timeScale(), 2);
    Tap(panel->speedButton.Get());
    EXPECT_EQ(panel->speedText->text, "X1");
    EXPECT_EQ(engine::Time::timeScale(), 1);

    // The restored-army notice stands 4 s of game time: half as long at speed 2. (Out of play,
    // so that the opponent, which has no waves loaded here, does not freeze the time.)
    GameManager::gameState = GameManager::GameState::Menu;
    engine::Time::SetTimeScale(2);
    game::FlowHooks::ShowRestoreArmyText();
    engine::Node* notice = panel->restoreArmy->node();
    EXPECT_TRUE(notice->ActiveSelf());
    // The steps count real seconds: 1.9 s at speed 2 are 3.8 s of game time, short of the 4 s, and
    // 0.2 s more make 4.2 s.
    world.StepSeconds(1.9f);
    EXPECT_TRUE(notice->ActiveSelf());
    world.StepSeconds(0.2f);
    EXPECT_FALSE(notice->ActiveSelf());
}

// The opponent is chosen when the battle panel opens, by the selected level, and its name and
// trophies are saved. Opening the panel again after the level changes therefore gives another
// opponent.
TEST_F(IngameScreensTest, TheFirstBattlesAreAgainstTheTrainingBotThenALeagueRow) {
    PD::PlayerStats::PlayerRank.value(40);
    CanvasController::Open(CanvasController::Panels::Ingame);
    auto* panel = CanvasController::GetPanel<game::IngameUI>();
    EXPECT_EQ(panel->enemyName->text, "Training Bot");
    // The bot stands a little above the player: 45 trophies against 40.
    EXPECT_EQ(PD::PlayerStats::OpponentTrophy.value(), 45);
    EXPECT_FALSE(panel->EnemyPortraitName().empty()) << "the opponent king's portrait";

    PD::Levels::SelectedLevelIdx.value(4);
    CanvasController::Open(CanvasController::Panels::Ingame);
    const std::string name = PD::PlayerStats::OpponentName.value();
    EXPECT_NE(name, "Training Bot");
    bool inTable = false;
    // Name and score must match in the same row. A name from one row with the trophies of another
    // would not pass.
    for (const game::Rank& row : PD::Ranking::rankList.value())
        inTable = inTable || (row.name == name && row.score == PD::PlayerStats::OpponentTrophy.value());
    EXPECT_TRUE(inTable);
    EXPECT_EQ(panel->enemyName->text, name);
}

TEST_F(IngameScreensTest, ThePanelWearsTheSideColoursChosenInTheSettings) {
    // Returns copies of the two colours, so the red ones can still be compared after the panel has
    // been recoloured. The frame is the image on the portrait's parent.
    const auto enemyColors = [] {
        auto* panel = CanvasController::GetPanel<game::IngameUI>();
        const auto* frame = panel->enemyPortrait->node()->Parent()->GetComponent<engine::Image>();
        return std::pair{frame->color, panel->battleProgressBar->enemyFill->color};
    };
    CanvasController::Open(CanvasController::Panels::Ingame);
    const auto [redFrame, redFill] = enemyColors();
    EXPECT_GT(redFrame.r, redFrame.g + 0.4f) << "the authored red";
    game::models::Palette::safeSides = true;
    // The panel takes its colours when it opens, so it is opened again after the setting changes.
    CanvasController::Open(CanvasController::Panels::Ingame);
    const auto [frame, fill] = enemyColors();
    // The setting is a static that neither SetUp nor TearDown resets, so it is put back as soon as
    // the colours are read.
    game::models::Palette::safeSides = false;
    EXPECT_GT(frame.g, redFrame.g + 0.2f) << "orange, as the opponent's models";
    EXPECT_EQ(fill.g, frame.g) << "the balance bar's fill too";
}

}  // namespace

namespace {

// Siblings draw in order, later ones in front. The hints must come after the popups to be seen,
// and before the interaction blocker so that it still covers them.
TEST_F(IngameScreensTest, HintsDrawInFrontOfThePopupsAndLetTouchesThrough) {
    CanvasController* controller = CanvasController::Instance();
    engine::Node* root = controller->canvas->node();
    engine::Node* hints = root->FindChild("Tutorial");
    ASSERT_NE(hints, nullptr);
    EXPECT_GT(hints->SiblingIndex(), controller->popups.back()->SiblingIndex());
    EXPECT_LT(hints->SiblingIndex(), controller->interactionBlocker->SiblingIndex());

    game::TutorialUI::ShowTutorialStep(game::TutorialUI::TutorialStep::DragCardToGrid);
    engine::Node* step = game::TutorialUI::StepObject(game::TutorialUI::TutorialStep::DragCardToGrid);
    // The step has to be showing, or the touches below would miss the hints merely because nothing
    // was there.
    ASSERT_TRUE(step->ActiveInHierarchy());
    // The parts are paths below the step's node: the cutout and one of its sides, the text band,
    // and the picture of the pointing hand.
    for (const char* part : {"Cutout", "HintBand", "Cutout/Top", "Finger/Hand/Picture"}) {
        auto* rect = step->FindChild(part)->GetComponent<engine::RectTransform>();
        const engine::Vec2 at = controller->canvas->CanvasToScreenRect(rect->CanvasRect()).Center();
        const engine::Node* hit = controller->canvas->Raycast(at);
        // Hitting nothing is fine, and so is hitting a screen beneath; only a node inside the
        // hints would take the touch from the game.
        EXPECT_TRUE(!hit || !hit->IsChildOf(hints)) << part << " took the touch";
    }
}

}  // namespace
