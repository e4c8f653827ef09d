// Whole battles headless, the bot at the screen: each ends won or lost, nothing logs an error,
// the save keeps the result, and the game is back at the menu for the next one, which the bot
// reaches through the menus as a player does.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/storage/MemoryStore.h"
#include "engine/time/Time.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/audio/HapticUIButton.h"
#include "framework/effects/FloatingTexts.h"
#include "framework/services/Haptics.h"
#include "game/audio/GameAudio.h"
#include "game/board/Grid.h"
#include "game/board/KingPoses.h"
#include "game/board/KingTile.h"
#include "game/content/CardAssets.h"
#include "game/content/ContentCheck.h"
#include "game/content/KingAssets.h"
#include "game/flow/FlowHooks.h"
#include "game/flow/GameManager.h"
#include "game/meta/TalentCards.h"
#include "game/models/WorldModels.h"
#include "game/save/PlayerData.h"
#include "game/save/SaveLocation.h"
#include "game/sim/Bot.h"
#include "game/sim/MenuWalker.h"
#include "game/sim/SimSession.h"
#include "support/TempDir.h"

namespace {

using game::sim::BattleRecord;
using game::sim::BattleResult;

class SimSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        engine::Resources::SetDataFolder(std::filesystem::path(SPINWARD_SOURCE_DIR) / "data");
        game::ForgetContent();
        game::UseStore(store_);
        const game::KingAssets* kings = game::KingAssets::Instance();
        ASSERT_TRUE(kings && !kings->kingAssets.empty());
        game::PlayerData::Cards::SetFirstKing(kings->kingAssets.front()->name);
    }
    void TearDown() override {
        game::FlowHooks::Reset();
        game::GameManager::ResetStatics();
        engine::Time::Reset();
        game::UseStore(nullptr);
        engine::Log::SetQuiet(false);
    }
    // A player back in the menu after earlier battles: two kings, and the coins given.
    void SeasonedSave(int coins) {
        const game::KingAssets* kings = game::KingAssets::Instance();
        ASSERT_TRUE(kings && kings->kingAssets.size() >= 2);
        owned_ = {kings->kingAssets[0]->name, kings->kingAssets[1]->name};
        game::PlayerData::Levels::IsFirstTimeStarting.value(false);
        game::PlayerData::Cards::unlockedKings.value(owned_);
        game::PlayerData::Currency::SetCurrencyAmount(game::CurrencyType::Coins, coins);
    }
    std::shared_ptr<engine::MemoryStore> store_ = std::make_shared<engine::MemoryStore>();
    std::vector<std::string> owned_;
};

TEST_F(SimSessionTest, TheBotPlaysTheFirstBattleToItsResultAndBackToTheMenu) {
    engine::Log::Capture log;
    game::sim::SimSession session(1);
    ASSERT_TRUE(session.Start());
    // Progress asked on every frame, also between the result and the menu: the record stays the battle's.
    int progressCalls = 0;
    session.onProgress = [&](int, int) { ++progressCalls; };
    session.progressFrames = 1;
    const game::sim::BattleRecord battle = session.PlayBattle();
    EXPECT_GT(progressCalls, 0);

    ASSERT_NE(battle.result, BattleResult::Stuck) << game::sim::SimReport::Line(battle);
    EXPECT_EQ(battle.level, 1);
    EXPECT_FALSE(battle.opponent.empty());
    EXPECT_GT(battle.unitsBuilt, 0) << "the bot built units";
    EXPECT_GT(battle.gameSeconds, 0);
    // At the bot's double speed a player lives at least half the game's seconds, plus the placements.
    EXPECT_GT(battle.playerSeconds, battle.gameSeconds / 2);
    // The result screen paid the battle into the save, as it does for a player.
    const game::sim::SaveState save = game::sim::ReadSave();
    if (battle.result == BattleResult::Won) {
        EXPECT_EQ(battle.waves, battle.totalWaves);
        EXPECT_GT(battle.kingLives, 0);
        EXPECT_EQ(game::PlayerData::DifficultySettings::WinsInARow.value(), 1);
        EXPECT_EQ(save.level, 2);
        EXPECT_GE(save.coins, 200);
        EXPECT_LT(save.coins, 350);
        EXPECT_EQ(save.trophies, 5);
    } else {
        EXPECT_EQ(battle.kingLives, 0);
        EXPECT_EQ(game::PlayerData::DifficultySettings::LossesInARow.value(), 1);
        EXPECT_EQ(save.level, 1);
        EXPECT_EQ(save.coins, 0);
        EXPECT_EQ(save.trophies, -4);
    }
    // Every step went through a screen: no public call stood in for a touch.
    ASSERT_NE(session.bot(), nullptr);
    EXPECT_TRUE(session.bot()->Shortcuts().empty()) << session.bot()->Shortcuts().front();
    EXPECT_EQ(game::GameManager::State(), game::GameManager::GameState::Menu);
    // The board rebuilt for the next battle stands on the island as the first one did.
    const game::Grid* grid = session.scene().FindComponent<game::Grid>(true);
    ASSERT_NE(grid, nullptr);
    EXPECT_FLOAT_EQ(grid->node()->Position().y, game::models::kGroundHeight);
    EXPECT_EQ(battle.errors, 0);
    for (const engine::LogEntry& entry : log.Entries())
        EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.message;
}

// A battle without a result in time is stuck, and the next one still starts from the menu. Battles
// are recorded, as in a save folder: leaving the stuck one takes its board away under the
// recorder's watch, which logs nothing for it.
TEST_F(SimSessionTest, ABattleWithoutAResultInTimeIsStuckAndTheNextOneStillPlays) {
    testing_support::TempDir dir;
    game::SaveLocation::SetFolder(dir.Path().string());
    game::sim::SimSession session(2);
    ASSERT_TRUE(session.Start());
    session.stuckGameSeconds = 20;
    const game::sim::BattleRecord stuck = session.PlayBattle();
    game::SaveLocation::SetFolder("");
    EXPECT_EQ(stuck.result, BattleResult::Stuck) << game::sim::SimReport::Line(stuck);
    EXPECT_GE(stuck.gameSeconds, 20);
    EXPECT_LT(stuck.gameSeconds, 21);
    EXPECT_EQ(stuck.errors, 0);
    EXPECT_EQ(game::PlayerData::DifficultySettings::LossesInARow.value(), 0) << "a stuck battle is no loss";

    session.stuckGameSeconds = game::sim::SimSession::kStuckGameSeconds;
    const game::sim::BattleRecord next = session.PlayBattle();
    EXPECT_NE(next.result, BattleResult::Stuck) << game::sim::SimReport::Line(next);
    EXPECT_EQ(next.errors, 0);
}

// Between battles the bot walks the menus: with coins for draws and two kings owned it draws
// talent cards on the Deck screen, looks at the leaderboard when its dot is lit and picks a king
// on the king selection, all by its finger.
TEST_F(SimSessionTest, BetweenBattlesTheBotDrawsWhatItCanAffordAndPicksAnOwnedKing) {
    // Coins for three draws; the fourth is a coin short.
    int coins = -1;
    for (int pull = 0; pull < 4; ++pull) coins += game::TalentCards::GetCost(pull);
    ASSERT_NO_FATAL_FAILURE(SeasonedSave(coins));
    engine::Log::Capture log;
    game::sim::SimSession session(7);
    // The last return to the menu reached a new division: the leaderboard's dot is lit.
    game::GameManager::reachedNewLeaderboardDivision = true;
    ASSERT_TRUE(session.Start());
    std::vector<BattleRecord> battles;
    for (int i = 0; i < 2; ++i) battles.push_back(session.PlayBattle());

    const game::sim::MenuWalker* walker = session.menu();
    ASSERT_NE(walker, nullptr);
    int draws = 0;
    for (const BattleRecord& b : battles) {
        EXPECT_NE(b.result, BattleResult::Stuck) << game::sim::SimReport::Line(b);
        EXPECT_EQ(b.errors, 0) << game::sim::SimReport::Line(b);
        EXPECT_NE(std::find(owned_.begin(), owned_.end(), b.king), owned_.end()) << b.king;
        draws += b.talentDraws;
    }
    // The first menu visit spends the coins on three draws; they are paid, counted and owned.
    EXPECT_EQ(battles[0].talentDraws, 3);
    EXPECT_EQ(walker->TalentDraws(), draws);
    EXPECT_EQ(game::PlayerData::TalentCards::cardsPulled.value(), draws);
    EXPECT_FALSE(game::PlayerData::TalentCards::unlockedTalentCards.value().empty());
    // The lit dot took the walker to the leaderboard once, which put the dot out.
    EXPECT_EQ(battles[0].leaderboardVisits, 1);
    EXPECT_EQ(walker->LeaderboardVisits(), 1 + battles[1].leaderboardVisits);
    // With two kings every battle began on the king selection, picked by the walker's finger.
    EXPECT_EQ(walker->KingPicks(), 2);
    ASSERT_NE(session.bot(), nullptr);
    EXPECT_TRUE(session.bot()->Shortcuts().empty()) << session.bot()->Shortcuts().front();
    for (const engine::LogEntry& entry : log.Entries())
        EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.message;
}

// The king on the board of the game as the front ends build it moves with the battle: the
// battle start plays its spin-up on the figure, which raises its sceptre.
TEST_F(SimSessionTest, TheKingsFigureTakesUpItsSpinWhenTheBattleStarts) {
    game::sim::SimSession session(3);
    ASSERT_TRUE(session.Start());
    for (int frame = 0; frame < 30 * 60 && !game::GameManager::IsPlaying(); ++frame) session.Step();
    ASSERT_TRUE(game::GameManager::IsPlaying());
    for (int frame = 0; frame < 30; ++frame) session.Step();
    game::KingTile* king = game::Grid::GetKing();
    ASSERT_NE(king, nullptr);
    const auto* animator = king->anim->GetComponent<engine::Animator>();
    const auto* poses = king->anim->GetComponent<game::KingPoses>();
    ASSERT_TRUE(animator && poses);
    EXPECT_TRUE(animator->CurrentState() == "StartSpin" || animator->CurrentState() == "Spinning")
        << animator->CurrentState();
    EXPECT_GT(poses->Shown()[static_cast<size_t>(game::models::KingPose::Raise)], 0.3f);
}

// Every button of the composed game vibrates when tapped: the menu walker's finger on the menu's
// buttons reaches the haptics service before the first card is played.
TEST_F(SimSessionTest, EveryButtonOfTheComposedGameVibratesWhenTapped) {
    game::PlayerData::Levels::IsFirstTimeStarting.value(false);
    game::sim::SimSession session(3);
    framework::RecordingHaptics haptics;
    framework::Haptics::SetCurrent(&haptics);
    ASSERT_TRUE(session.Start());
    session.Step();
    int buttons = 0;
    for (const engine::Button* b : session.scene().FindComponents<engine::Button>(true)) {
        ++buttons;
        EXPECT_NE(b->node()->GetComponent<framework::HapticUIButton>(), nullptr) << b->node()->Name();
    }
    EXPECT_GT(buttons, 10);
    std::vector<framework::HapticPreset> beforeTheBattle;
    game::GameManager::OnGameStarted.Add([&] { beforeTheBattle = haptics.Played(); }, &haptics);
    for (int frame = 0; frame < 30 * 60 && !game::GameManager::IsPlaying(); ++frame) session.Step();
    game::GameManager::OnGameStarted.RemoveAll(&haptics);
    EXPECT_NE(std::find(beforeTheBattle.begin(), beforeTheBattle.end(), framework::HapticPreset::Selection),
              beforeTheBattle.end());
    framework::Haptics::SetCurrent(nullptr);
}

// What the board and combat ask to float reaches the game's canvas in the game the front ends
// build: the placed cards' names and the damage numbers, each over its world point as the camera
// sees it at that frame.
TEST_F(SimSessionTest, TheBattlesTextsFloatOnTheGameCanvasOverTheirWorldPoint) {
    game::FeedbackServices feedback;
    game::sim::SimSession session(3);
    ASSERT_TRUE(session.Start());
    framework::FloatingTexts* texts = framework::FloatingTexts::Instance();
    ASSERT_NE(texts, nullptr) << "the composition builds the floating texts";
    const engine::Canvas* canvas = texts->node()->GetComponent<engine::RectTransform>()->RootCanvas();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->node()->Name(), "Canvas") << "on the game's one canvas";

    const std::regex tags("<[^>]*>");
    auto isName = [](const std::string& shown) {
        for (const game::CardAsset* card : game::CardAssets::Instance()->cardAssets)
            if (card && card->displayName == shown) return true;
        return false;
    };
    auto isNumber = [](const std::string& shown) {
        return !shown.empty() && shown.find_first_not_of("0123456789!") == std::string::npos;
    };
    bool name = false, number = false;
    const framework::FloatingTexts::FloatingTextElement* showing = nullptr;
    for (int frame = 0; frame < 30 * 180 && !(name && number); ++frame) {
        session.Step();
        for (const auto& e : texts->floatingTexts) {
            const engine::Node* label = e.text.Get();
            if (!label || !label->ActiveInHierarchy()) continue;
            const std::string shown =
                std::regex_replace(label->GetComponent<engine::Label>()->text, tags, "");
            name = name || isName(shown);
            if (isNumber(shown)) {
                number = true;
                showing = &e;
            }
        }
    }
    EXPECT_TRUE(name) << "a placed card floats its name";
    ASSERT_TRUE(number) << "a struck unit floats its damage";

    // The camera moves: the text stays over its point, seen through the camera as it now stands.
    engine::Camera* camera = engine::Camera::Main(session.scene());
    ASSERT_NE(camera, nullptr);
    camera->node()->SetPosition(camera->node()->Position() + camera->node()->Right() * 3);
    session.Step();
    ASSERT_GT(showing->progress, 0) << "still showing";
    const engine::Vec2 over = canvas->WorldToCanvasPoint(*camera, showing->startPos);
    const engine::Vec2 at = showing->text->GetComponent<engine::RectTransform>()->LocalToCanvas({});
    EXPECT_NEAR(at.x, over.x, 0.5f);
    EXPECT_GE(at.y - over.y, -0.5f) << "risen above it, never below";
    EXPECT_LE(at.y - over.y, framework::FloatingTexts::kRise + 0.5f);
}

}  // namespace
