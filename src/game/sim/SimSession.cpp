/*
 * Runs the game frame by frame with a bot in the player's place and measures each battle. The
 * constructor sets up the shared global state, Start builds the game and its two actors, and Step
 * moves everything on by one frame. PlayBattle repeats Step, watches GameManager's state for the
 * change from playing to the menu, and fills one record from the scene, the menu walker and the
 * captured log. The scene and both actors live on from one battle to the next.
 */
#include "game/sim/SimSession.h"

#include <chrono>

#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "framework/services/Recordings.h"
#include "game/board/Grid.h"
#include "game/board/KingBattle.h"
#include "game/board/KingTile.h"
#include "game/flow/FlowHooks.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameStartup.h"
#include "game/models/Stage.h"
#include "game/opponent/EnemyManager.h"
#include "game/replay/ReplayRecorder.h"
#include "game/save/PlayerData.h"
#include "game/sim/Bot.h"
#include "game/sim/BotDice.h"
#include "game/sim/BotEyes.h"
#include "game/sim/MenuWalker.h"

namespace game::sim {
namespace {

int CountErrors(const engine::Log::Capture& log) {
    int n = 0;
    for (const engine::LogEntry& e : log.Entries())
        if (e.level == engine::LogLevel::Error) ++n;
    return n;
}

}  // namespace

// Most of this state is global, so two sessions alive at once would disturb one another. The
// game's generator and the bot's dice are seeded separately from the same number.
SimSession::SimSession(uint64_t seed) : seed_(seed) {
    engine::Screen::Set(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    engine::Time::Reset();
    engine::Time::SetFixedFrameDelta(kFrameDelta);
    engine::Random::Seed(seed);
    BotDice::Seed(seed);
    engine::Input::Reset();
    engine::Input::Install(scene_);
    framework::ClearRecordings();
    GameManager::ResetStatics();
    FlowHooks::Reset();
    KingBattle::Reset();
}

// The body runs before the members are destroyed, so the actors go and the input is reset while
// scene_ still exists.
SimSession::~SimSession() {
    menu_.reset();
    bot_.reset();
    engine::Input::Reset();
}

// On false both actors stay null, which Step and PlayBattle allow for.
bool SimSession::Start() {
    if (!BuildPlayableGame(scene_)) return false;
    bot_ = std::make_unique<Bot>(scene_);
    menu_ = std::make_unique<MenuWalker>(scene_);
    return true;
}

void SimSession::Step() {
    // Between battles the menu walker has the finger; the bot acts wherever the walker has nothing to do.
    const bool walking = menu_ && menu_->Act();
    if (bot_ && !walking) bot_->Act();
    loop_.StepFrames(1);
}

BattleRecord SimSession::PlayBattle() {
    using Clock = std::chrono::steady_clock;
    BattleRecord record;
    record.seed = seed_;
    // Marked before the first frame and handed to Fill at the end, so the record can be told apart
    // from earlier menu visits.
    const MenuWalker::Tally menuMark = menu_ ? menu_->Mark() : MenuWalker::Tally{};
    log_.Clear();
    framework::ClearRecordings();

    bool started = false;
    double startedAt = 0;  // unscaled time of the battle's start
    // The handler writes to locals by reference and is filed under the record's address; RemoveAll
    // must take it off before they go out of scope.
    GameManager::OnGameStarted.Add(
        [&] {
            started = true;
            startedAt = engine::Time::unscaledTime();
        },
        &record);
    const auto wallStart = Clock::now();
    const double unscaledStart = engine::Time::unscaledTime();
    bool wasPlaying = false, hasResult = false;
    BotEyes eyes(scene_);
    // Each call overwrites the last snapshot. With no opponent in the scene, its name and waves
    // keep what an earlier call read.
    auto seeBattle = [&] {
        record.level = PlayerData::Levels::SelectedLevelIdx.value() + 1;
        record.king = PlayerData::Cards::selectedKing.value();
        if (EnemyManager* opponent = scene_.FindComponent<EnemyManager>(true)) {
            record.opponent = opponent->kingId.name;
            record.waves = opponent->WaveIdx();
            record.totalWaves = opponent->TotalWaves();
        }
        // The last life is not counted down: the king falls with it.
        KingTile* king = Grid::GetKing();
        record.kingLives = king && !king->IsDead() ? king->kingLives : 0;
        if (bot_) record.unitsBuilt = bot_->UnitsBuilt();
    };

    // Counting from 1 keeps the progress call off the first frame; by default it first comes at
    // frame 300.
    for (int64_t frame = 1;; ++frame) {
        Step();
        // After the result the battle is gone from the scene: progress no longer reads it.
        if (onProgress && frame % progressFrames == 0) {
            if (!hasResult) seeBattle();
            onProgress(record.waves, record.totalWaves);
        }
        if (started) record.gameSeconds += engine::Time::deltaTime();
        const bool playing = GameManager::IsPlaying();
        if (playing && !wasPlaying) seeBattle();
        // wasPlaying still holds the state before this frame, so this test must precede its update
        // below. Playing, then a gift pause, then Menu still gives a result, because the pause
        // leaves wasPlaying true.
        if (wasPlaying && GameManager::State() == GameManager::GameState::Menu && !hasResult) {
            seeBattle();
            hasResult = true;
            record.result = GameManager::didWin ? BattleResult::Won : BattleResult::Lost;
            record.playerSeconds = engine::Time::unscaledTime() - startedAt;
        }
        // A card gift pauses the battle; only the way to the menu ends it.
        if (playing || GameManager::State() == GameManager::GameState::Menu) wasPlaying = playing;
        // The battle is over once the result has led back to the menu.
        if (hasResult && eyes.OpenScreen("Main")) break;
        // Game time counts from the battle's start, the other two limits from the call, so a menu
        // that never starts a battle ends here as well.
        if (record.gameSeconds >= stuckGameSeconds ||
            engine::Time::unscaledTime() - unscaledStart >= stuckUnscaledSeconds ||
            std::chrono::duration<double>(Clock::now() - wallStart).count() >= stuckWallSeconds) {
            if (!hasResult) seeBattle();
            if (hasResult) {
                // A result the screens never led back from is no result a player could go on from.
                engine::Log::Error("sim: the game did not return to the menu after the battle");
            }
            // Replaces a win or loss already noted; the other fields keep their last snapshot.
            record.result = BattleResult::Stuck;
            replay::ReplayRecorder::AbandonBattle();
            if (GameManager* gm = GameManager::Instance()) gm->GoToMenu();
            // Stepping the loop directly, not through Step, keeps the bot and the walker from
            // acting during these five frames.
            for (int i = 0; i < 5; ++i) loop_.StepFrames(1);
            break;
        }
    }
    GameManager::OnGameStarted.RemoveAll(&record);
    record.wallSeconds = std::chrono::duration<double>(Clock::now() - wallStart).count();
    record.errors = CountErrors(log_);
    if (menu_) menu_->Fill(menuMark, record);
    return record;
}

SaveState ReadSave() {
    SaveState s;
    // The stored index starts at 0 and the reported level at 1, so index 4 is level 5.
    s.level = PlayerData::Levels::SelectedLevelIdx.value() + 1;
    s.coins = PlayerData::Currency::GetCurrencyAmount(CurrencyType::Coins);
    s.trophies = PlayerData::PlayerStats::PlayerRank.value();
    s.league = PlayerData::PlayerStats::PlayerLeague.value();
    s.division = PlayerData::Ranking::rankBoardIdx.value();
    s.talentCards = static_cast<int>(PlayerData::TalentCards::unlockedTalentCards.value().size());
    s.talentDraws = PlayerData::TalentCards::cardsPulled.value();
    s.kings = PlayerData::Cards::unlockedKings.value();
    return s;
}

}  // namespace game::sim
