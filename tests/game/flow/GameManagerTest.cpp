// The game flow on the real board, opponent and unit tiles, with the screens, camera and hand as
// recording hooks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/time/Time.h"
#include "framework/services/Recordings.h"
#include "framework/services/Sounds.h"
#include "game/flow/FlowHooks.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameStartup.h"
#include "game/meta/DifficultySettings.h"
#include "game/opponent/OpponentFixture.h"

namespace {

using game::FlowHooks;
using game::GameManager;
using State = GameManager::GameState;

// Turns the flow's outgoing hooks and static events into two lists of strings, which the tests
// compare for content and order. In the tests, gm is the GameManager, while manager is the
// opponent's manager from the base fixture.
class GameManagerTest : public opponenttest::OpponentFixture {
protected:
    void SetUp() override {
        // The base fixture sets up first. The resets that follow then clear the flow's static
        // state before the recording hooks go in.
        OpponentFixture::SetUp();
        GameManager::ResetStatics();
        FlowHooks::Reset();
        FlowHooks::openPanel = [this](FlowHooks::Panels p) {
            calls.push_back(p == FlowHooks::Panels::Main ? "panel Main" : "panel Ingame");
        };
        FlowHooks::openPopup = [this](FlowHooks::Popups p) {
            // Indexed by the enum's number, so the order must match Popups, and a popup added
            // there needs a name here.
            const char* names[] = {"WaveCounter", "CardSelect", "NewCard", "GameOver"};
            calls.push_back(std::string("popup ") + names[static_cast<int>(p)]);
        };
        // The argument is ignored: whichever overlay is opened is logged as the bottom bar.
        FlowHooks::openOverlay = [this](FlowHooks::Overlays) { calls.push_back("overlay BottomBar"); };
        FlowHooks::closeAllOverlays = [this] { calls.push_back("close overlays"); };
        FlowHooks::moveCamera = [this](FlowHooks::CameraView v, bool instant) {
            // Indexed by the enum's number like the popups. An immediate move gets a suffix, so
            // "camera MainMenu instant" and "camera MainMenu" are different entries.
            const char* names[] = {"MainMenu", "PlaceCards", "Battle"};
            calls.push_back(std::string("camera ") + names[static_cast<int>(v)] +
                            (instant ? " instant" : ""));
        };
        FlowHooks::destroyHand = [this] { calls.push_back("destroy hand"); };
        FlowHooks::battleStarted = [this](int level) {
            calls.push_back("analytics " + std::to_string(level));
        };
        for (auto* e : {&GameManager::OnGameStarted, &GameManager::OnGameResumed, &GameManager::OnGiveCard,
                        &GameManager::OnPlaceCards}) {
            // The event is recognised by its address. The last branch is the fallback, so an event
            // added to the loop needs a branch of its own or it is logged as OnPlaceCards.
            const char* name = e == &GameManager::OnGameStarted   ? "OnGameStarted"
                               : e == &GameManager::OnGameResumed ? "OnGameResumed"
                               : e == &GameManager::OnGiveCard    ? "OnGiveCard"
                                                                  : "OnPlaceCards";
            // The name is captured as a pointer to a string literal, so it stays valid after the
            // loop.
            e->Add([this, name] { events.push_back(name); });
        }
    }

    void TearDown() override {
        // The hooks and event handlers capture this fixture, so the static state holding them is
        // reset before the fixture is destroyed.
        FlowHooks::Reset();
        GameManager::ResetStatics();
        OpponentFixture::TearDown();
    }

    // A manager of a returning player: the menu opens, no battle starts.
    GameManager* Manager(bool firstStart = false) {
        // Written before the manager is asked for and stepped, because this flag decides whether
        // the start opens the menu or goes straight into a battle.
        game::PlayerData::Levels::IsFirstTimeStarting.value(firstStart);
        GameManager* gm = GameManager::Instance();
        world.StepFrames(1);
        return gm;
    }

    // Hook calls and manager events go to separate lists, so the order is known within a list but
    // not between the two.
    std::vector<std::string> calls;
    std::vector<std::string> events;
};

TEST_F(GameManagerTest, CreationPreparesTheRunAndTheHooksAnswerFromTheManager) {
    // Both settings are switched off before the manager exists, so a start that turned them back
    // on would show below.
    game::PlayerData::Settings::SoundEnabled.value(false);
    game::PlayerData::Settings::MusicEnabled.value(false);
    GameManager* gm = Manager();
    ASSERT_NE(gm, nullptr);
    EXPECT_TRUE(GameManager::IsInit);
    EXPECT_EQ(engine::Time::targetFrameRate(), 60);
    EXPECT_FALSE(game::PlayerData::Settings::SoundEnabled.value()) << "the player's setting is kept";
    EXPECT_FALSE(game::PlayerData::Settings::MusicEnabled.value()) << "the player's setting is kept";
    EXPECT_FALSE(game::PlayerData::Ranking::rankList.value().empty()) << "a first league table is built";
    EXPECT_EQ(calls, (std::vector<std::string>{"panel Main", "overlay BottomBar"}))
        << "the menu comes with its bottom bar, so the talent cards and the leaderboard can be reached";
    EXPECT_EQ(GameManager::State(), State::Menu);

    EXPECT_FALSE(game::KingBattle::IsPlaying()) << "the board acts only while the battle plays";
    // The battle has to be playing first, since a game over outside play is ignored.
    gm->ResumeGame();
    EXPECT_TRUE(game::KingBattle::IsPlaying());
    game::KingBattle::GameOver(false);
    EXPECT_EQ(GameManager::State(), State::Menu)
        << "the king's last life ends the battle through the manager";
    EXPECT_FALSE(GameManager::didWin);
}

TEST_F(GameManagerTest, FirstStartGoesStraightIntoTheBattle) {
    // Empties what the fixture had loaded, so a king and cells found afterwards come from the
    // manager's own start.
    manager->kingId = game::KingId{};
    manager->gridCells.clear();
    Manager(true);
    EXPECT_FALSE(manager->kingId.name.empty()) << "the first opponent has a king, though no menu loaded it";
    EXPECT_FALSE(manager->gridCells.empty()) << "and its first card";
    EXPECT_FALSE(game::PlayerData::Levels::IsFirstTimeStarting.value());
    // Drops the value held in memory, so the next read has to come from the store.
    game::PlayerData::Levels::IsFirstTimeStarting.ForgetCachedValue();
    EXPECT_FALSE(game::PlayerData::Levels::IsFirstTimeStarting.value()) << "the flag is stored";
    // Guards the three indexed reads below. Further calls may follow them, so the menu's absence
    // is checked by a count over the whole list.
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[0], "panel Ingame");
    EXPECT_EQ(calls[1], "close overlays");
    EXPECT_EQ(calls[2], "analytics 1");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "panel Main"), 0) << "no menu on the first start";
    EXPECT_EQ(events, (std::vector<std::string>{"OnGameStarted"}));
    EXPECT_EQ(GameManager::State(), State::Menu) << "the state waits for the first resume";
}

TEST_F(GameManagerTest, OneBattleRaisesItsEventsInOrderAndSetsTheClock) {
    GameManager* gm = Manager();
    // Removes the calls made while the menu opened. The event list needs no clearing, because
    // opening the menu raises none of the four events.
    calls.clear();
    int kingStarts = 0;
    game::KingBattle::onGameStarted.Add([&] { ++kingStarts; });
    // The index counts from zero, so 4 is reported to analytics as level 5.
    game::PlayerData::Levels::SelectedLevelIdx.value(4);

    manager->gridCells.clear();
    gm->StartGame();
    EXPECT_EQ(calls, (std::vector<std::string>{"analytics 5", "popup WaveCounter", "camera PlaceCards"}));
    EXPECT_FALSE(manager->gridCells.empty()) << "the opponent is loaded";
    EXPECT_EQ(kingStarts, 1);
    EXPECT_EQ(framework::Sounds::Recording().Count("BattleStart"), 1);
    ASSERT_FALSE(framework::Sounds::Recording().Music().empty());
    EXPECT_EQ(framework::Sounds::Recording().Music().back(), "CombatMusic_02");
    // StartGame leaves the state at Menu; ResumeGame is what moves it to Playing.
    EXPECT_EQ(GameManager::State(), State::Menu);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);

    // The chosen speed is kept apart from the clock, and ResumeGame applies it. GiveCard sets the
    // time scale to 0 but leaves this at 2, so the next resume runs at 2 again.
    FlowHooks::gameSpeed = 2;
    gm->ResumeGame();
    EXPECT_EQ(GameManager::State(), State::Playing);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2);

    gm->GiveCard();
    EXPECT_EQ(GameManager::State(), State::PlacingCards);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    gm->ResumeGame();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2) << "the chosen speed holds across waves";

    gm->PlaceCards();
    EXPECT_EQ(GameManager::State(), State::PlacingCards);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    // One entry for each of the five calls above; both resumes raise OnGameResumed.
    EXPECT_EQ(events, (std::vector<std::string>{"OnGameStarted", "OnGameResumed", "OnGiveCard",
                                                "OnGameResumed", "OnPlaceCards"}));
}

TEST_F(GameManagerTest, GameOverCountsTheFirstResultAndOpensThePopupLater) {
    struct Case {
        bool won;
        int wins, losses;
    };
    for (const Case c : {Case{true, 1, 0}, Case{false, 0, 1}}) {
        SCOPED_TRACE(c.won);
        // The two cases share one save, so the streaks are zeroed or the first case's win would
        // carry into the second.
        game::DifficultySettings::WinsInARow.value(0);
        game::DifficultySettings::LossesInARow.value(0);
        GameManager* gm = Manager();
        calls.clear();
        // A speed other than 1 is needed for the reset to 1 to be visible below.
        FlowHooks::gameSpeed = 2;
        gm->ResumeGame();
        gm->GameOver(c.won);
        // The first result has already put the state back to Menu. If this one counted, it would
        // flip didWin and change the streaks.
        gm->GameOver(!c.won);  // a second result in the same battle is ignored
        EXPECT_EQ(GameManager::State(), State::Menu);
        EXPECT_EQ(GameManager::didWin, c.won);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
        EXPECT_FLOAT_EQ(FlowHooks::gameSpeed, 1);
        EXPECT_EQ(game::DifficultySettings::WinsInARow.value(), c.wins);
        EXPECT_EQ(game::DifficultySettings::LossesInARow.value(), c.losses);

        // Brackets the popup's delay: nothing after 1.7 seconds, one popup by 1.8. The two further
        // seconds would reveal a second popup queued by the ignored result.
        world.StepSeconds(1.7f);
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "popup GameOver"), 0);
        world.StepSeconds(0.1f);
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "popup GameOver"), 1);
        world.StepSeconds(2);
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "popup GameOver"), 1) << "one popup for two results";
    }
}

TEST_F(GameManagerTest, GameOverOutsidePlayIsIgnored) {
    GameManager* gm = Manager();
    calls.clear();
    // No ResumeGame came before this, so the state is still Menu and the result must leave no
    // trace.
    gm->GameOver(true);
    EXPECT_FALSE(GameManager::didWin);
    EXPECT_EQ(game::DifficultySettings::WinsInARow.value(), 0);
    // Longer than the 1.8 seconds within which a real game over opens its popup.
    world.StepSeconds(2);
    EXPECT_TRUE(calls.empty());
}

TEST_F(GameManagerTest, GoToMenuRebuildsTheBattleObjectsOnTheNextRoutineStep) {
    GameManager* gm = Manager();
    // The battle objects as the start-up builds them, in place of the fixture's board.
    world.scene.DestroyNow(board);
    world.scene.DestroyNow(manager->node());
    gm->BuildBattleObjects();
    // A handle tests false once its object is destroyed, so the old board and opponent can still
    // be asked about after GoToMenu. A raw pointer would dangle.
    engine::Handle<game::Grid> oldBoard = world.scene.FindComponent<game::Grid>(true);
    engine::Handle<game::EnemyManager> oldOpponent = world.scene.FindComponent<game::EnemyManager>(true);
    ASSERT_TRUE(oldBoard);
    ASSERT_TRUE(oldOpponent);
    FlowHooks::gameSpeed = 2;
    gm->ResumeGame();
    calls.clear();

    gm->GoToMenu();
    EXPECT_EQ(GameManager::State(), State::Menu);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FLOAT_EQ(FlowHooks::gameSpeed, 1);
    EXPECT_FALSE(oldBoard) << "destroyed at once";
    EXPECT_FALSE(oldOpponent) << "destroyed at once";
    EXPECT_EQ(world.scene.FindComponent<game::Grid>(true), nullptr);
    // Destroying the hand is the one hook called at once. The camera, panel and overlay calls wait
    // for the next frame, together with the new board and opponent.
    EXPECT_EQ(calls, (std::vector<std::string>{"destroy hand"}));

    world.StepFrames(1);
    // The exact count also catches a rebuild that leaves two boards behind.
    EXPECT_EQ(world.scene.FindComponents<game::Grid>(true).size(), 1u);
    EXPECT_EQ(world.scene.FindComponents<game::EnemyManager>(true).size(), 1u);
    EXPECT_EQ(calls, (std::vector<std::string>{"destroy hand", "camera MainMenu instant", "panel Main",
                                               "overlay BottomBar"}));

    // The rebuilt opponent is the one the next return to the menu replaces.
    gm->GoToMenu();
    EXPECT_EQ(world.scene.FindComponent<game::EnemyManager>(true), nullptr);
    world.StepFrames(1);
    EXPECT_EQ(world.scene.FindComponents<game::EnemyManager>(true).size(), 1u);
    EXPECT_EQ(world.scene.FindComponents<game::Grid>(true).size(), 1u);
}

TEST_F(GameManagerTest, TheLastWaveReplenishesTheUnitTiles) {
    GameManager* gm = Manager();
    game::UnitTile* archers = Place(2, "Archers");
    game::UnitTile* peasants = Place(5, "Peasants");
    ASSERT_TRUE(archers && peasants);
    // A third card shares the board with the two unit tiles, so the replenishing meets a mixed
    // board.
    ASSERT_TRUE(BoardFixture::Cell(3)->AddCard(Card("Farm")));
    int notices = 0;
    FlowHooks::showRestoreArmyText = [&] { ++notices; };

    manager->totalWaves = 5;
    // The wave index counts from zero: of 5 waves, index 3 is the fourth and index 4 the last.
    manager->waveIdx = 3;
    gm->ResumeGame();
    EXPECT_FALSE(archers->isReplenishingUnits) << "not the last wave";
    EXPECT_EQ(notices, 0);
    EXPECT_FALSE(game::KingBattle::IsLastWave());

    manager->waveIdx = 4;
    EXPECT_TRUE(game::KingBattle::IsLastWave());
    // Resumed again while already playing, which still runs the last-wave step. The notice comes
    // once, not once per unit tile.
    gm->ResumeGame();
    EXPECT_EQ(notices, 1);
    EXPECT_TRUE(archers->isReplenishingUnits);
    EXPECT_TRUE(peasants->isReplenishingUnits);
}

TEST_F(GameManagerTest, DebugKeysRecordAResultAndNothingElse) {
    GameManager* gm = Manager();
    // Unlike GameOver, the debug calls count while the state is Menu and do not ignore a repeat,
    // so two wins make a streak of 2. The loss then sets that streak to 0 and starts its own at 1.
    gm->DebugWin();
    gm->DebugWin();
    EXPECT_TRUE(GameManager::didWin);
    EXPECT_EQ(game::DifficultySettings::WinsInARow.value(), 2);
    gm->DebugLose();
    EXPECT_FALSE(GameManager::didWin);
    EXPECT_EQ(game::DifficultySettings::WinsInARow.value(), 0);
    EXPECT_EQ(game::DifficultySettings::LossesInARow.value(), 1);
    EXPECT_EQ(GameManager::State(), State::Menu);
}

}  // namespace
