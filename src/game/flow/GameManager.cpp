#include "game/flow/GameManager.h"

#include <vector>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "framework/routines/RoutineHelper.h"
#include "framework/services/Sounds.h"
#include "game/board/BoardTalents.h"
#include "game/board/BoardTile.h"
#include "game/board/Grid.h"
#include "game/board/GridElement.h"
#include "game/board/KingBattle.h"
#include "game/board/KingPoses.h"
#include "game/combat/BlendshapeAnimation.h"
#include "game/combat/UnitTile.h"
#include "game/content/GameAssets.h"
#include "game/flow/BattleStart.h"
#include "game/flow/FlowHooks.h"
#include "game/meta/DifficultySettings.h"
#include "game/meta/PlayerTalentCards.h"
#include "game/meta/Ranking.h"
#include "game/opponent/EnemyFlow.h"
#include "game/opponent/EnemyManager.h"
#include "game/save/PlayerData.h"

namespace game {
namespace {

// The StartGame under way is the first start's, which skips the menu.
bool firstStartUnderWay = false;

constexpr const char* kBattleMusic = "CombatMusic_02";
constexpr const char* kBattleStartSound = "BattleStart";

// The board without the error the scene singleton logs when there is none (between battles
// nothing is missing, but tests and tools run without one).
Grid* FindGrid(engine::Scene* scene) {
    return scene ? scene->FindComponent<Grid>(true) : nullptr;
}
// The opponent, its creation step run, without an error when there is none.
EnemyManager* FindOpponent(engine::Scene* scene) {
    return scene && scene->FindComponent<EnemyManager>(true) ? EnemyManager::Instance() : nullptr;
}
bool IsLastWave() {
    const EnemyManager* opponent = FindOpponent(engine::Scene::Current());
    return opponent && opponent->WaveIdx() + 1 == opponent->TotalWaves();
}

PlayerTalentCards* Talents() {
    return PlayerTalentCards::Instance();
}

}  // namespace

void GameManager::ResetStatics() {
    IsInit = false;
    gameState = GameState::Menu;
    didWin = false;
    reachedNewLeaderboardDivision = false;
    CardRerolls = 0;
    OnPlaceCards.Clear();
    OnGiveCard.Clear();
    BattleStart::onStarting.Clear();
    OnGameStarted.Clear();
    OnGameResumed.Clear();
    OnBattleObjectsBuilt.Clear();
}

void GameManager::Awake() {
    SingletonCreate<GameManager>::Awake();
    IsInit = true;
    engine::Time::SetTargetFrameRate(kTargetFrameRate);
    BlendshapeAnimation::GetClipIds();
    auto& rankList = PlayerData::Ranking::rankList;
    if (rankList.value().empty()) {
        std::vector<Rank> current = rankList.value();
        rankList.value(PlayerData::Ranking::BuildNewTier(current));
    }
    // Sound and music stay as the player set them on the settings popup.
    InstallBattleHooks();
}

// The board and the kings ask the battle through these; they answer from this manager and the
// talent cards.
void GameManager::InstallBattleHooks() {
    KingBattle::isPlaying = [] { return IsPlaying(); };
    KingBattle::isLastWave = [] { return IsLastWave(); };
    EnemyFlow::giveCard = [this] { GiveCard(); };
    KingBattle::gameOver = [this](bool playerWon) { GameOver(playerWon); };
    KingBattle::playState = KingPoses::Play;
    KingBattle::hpMultiplier = [] {
        PlayerTalentCards* t = Talents();
        return t ? t->king.hpMultiplier : 1.0f;
    };
    KingBattle::attackSpeedMultiplier = [] {
        PlayerTalentCards* t = Talents();
        return t ? t->king.attackSpeedMultiplier : 1.0f;
    };
    BoardTalents::source = [] {
        BoardTalents values;
        if (PlayerTalentCards* t = Talents()) {
            values.spinSpeedMultiplier = t->king.spinSpeedMultiplier;
            values.tileTriggerProgressChance = t->tiles.tileTriggerProgressChance;
            values.tileTriggerTwiceChance = t->tiles.tileTriggerTwiceChance;
            values.extraUnitsOnAddCard = t->tiles.extraUnitsOnAddCard;
        }
        return values;
    };
}

void GameManager::OnDestroy() {
    // The hooks hold this manager; a later one installs its own.
    KingBattle::isPlaying = nullptr;
    KingBattle::isLastWave = nullptr;
    EnemyFlow::giveCard = nullptr;
    KingBattle::gameOver = nullptr;
    KingBattle::playState = nullptr;
    KingBattle::hpMultiplier = nullptr;
    KingBattle::attackSpeedMultiplier = nullptr;
    BoardTalents::source = nullptr;
    framework::RoutineHelper::StopRoutine(gameOverPopup_);
    framework::RoutineHelper::StopRoutine(rebuild_);
}

void GameManager::Start() {
    auto& firstTime = PlayerData::Levels::IsFirstTimeStarting;
    if (!firstTime.value()) {
        // The menu comes with its bottom bar, as it does after a battle: without it the talent
        // cards and the leaderboard could not be reached until the first battle was played.
        FlowHooks::OpenPanel(FlowHooks::Panels::Main);
        FlowHooks::OpenOverlay(FlowHooks::Overlays::BottomBar);
        return;
    }
    // A first-time player lands in the first battle, without the menu.
    firstTime.value(false);
    FlowHooks::OpenPanel(FlowHooks::Panels::Ingame);
    FlowHooks::CloseAllOverlays();
    // The menu's play action loads the opponent's king; the first battle skips the menu, so it
    // loads it here, else the first opponent would have no deck to send.
    if (EnemyManager* opponent = FindOpponent(scene()); opponent && opponent->kingId.name.empty())
        opponent->LoadKing();
    firstStartUnderWay = true;
    StartGame();
}

void GameManager::Update() {
    if (engine::Input::GetKeyDown(engine::Key::F)) DebugWin();
    if (engine::Input::GetKeyDown(engine::Key::G)) DebugLose();
}

void GameManager::DebugWin() {
    didWin = true;
    DifficultySettings::UpdateStreaks(didWin);
}

void GameManager::DebugLose() {
    didWin = false;
    DifficultySettings::UpdateStreaks(didWin);
}

engine::Camera* GameManager::cam() {
    if (!_cam)
        if (engine::Scene* s = scene()) _cam = engine::Camera::Main(*s);
    return _cam.Get();
}

engine::Camera* GameManager::uiCam() {
    if (!_uiCam) {
        engine::Camera* main = cam();
        engine::Node* n = main ? main->node() : nullptr;
        if (n && n->ChildCount() > 0) _uiCam = n->Children().front()->GetComponent<engine::Camera>();
    }
    return _uiCam.Get();
}

// The state stays Menu through the opening popups, until the first ResumeGame.
void GameManager::StartGame() {
    BattleStart::onStarting.Raise(firstStartUnderWay);
    firstStartUnderWay = false;
    FlowHooks::BattleStarted(PlayerData::Levels::SelectedLevelIdx.value() + 1);
    framework::Sounds::Current().PlayMusic(kBattleMusic);
    framework::Sounds::Current().PlaySound(kBattleStartSound);
    FlowHooks::OpenPopup(FlowHooks::Popups::WaveCounter);
    FlowHooks::ShowLevelGoal();
    Grid* grid = FindGrid(scene());
    if (grid) grid->Init();
    if (EnemyManager* opponent = FindOpponent(scene())) opponent->Load();
    PlayerTalentCards* talents = Talents();
    CardRerolls = talents ? talents->cards.rerolls : 0;
    OnGameStarted.Raise();
    KingBattle::onGameStarted.Raise();
    FlowHooks::MoveCamera(FlowHooks::CameraView::PlaceCards);
    if (grid) grid->PlayIntroAnimation();
}

void GameManager::PlaceCards() {
    engine::Time::SetTimeScale(0);
    gameState = GameState::PlacingCards;
    FlowHooks::OpenPopup(FlowHooks::Popups::CardSelect);
    OnPlaceCards.Raise();
    FlowHooks::MoveCamera(FlowHooks::CameraView::PlaceCards);
}

void GameManager::ResumeGame() {
    engine::Time::SetTimeScale(FlowHooks::gameSpeed);
    gameState = GameState::Playing;
    FlowHooks::MoveCamera(FlowHooks::CameraView::Battle);
    OnGameResumed.Raise();
    EnemyFlow::onGameResumed.Raise();
    if (IsLastWave()) ReplenishUnitTilesForLastWave();
}

// Every unit tile on the board, in board order, refills its units for the opponent's last wave.
void GameManager::ReplenishUnitTilesForLastWave() {
    std::vector<engine::Handle<UnitTile>> unitTiles;
    if (Grid* grid = FindGrid(scene()))
        for (const engine::Handle<GridElement>& element : grid->elements)
            if (element && element->boardTile && element->boardTile->tileType() == TileType::Unit)
                if (auto* unitTile = dynamic_cast<UnitTile*>(element->boardTile.Get()))
                    unitTiles.emplace_back(unitTile);
    FlowHooks::ShowRestoreArmyText();
    for (const engine::Handle<UnitTile>& tile : unitTiles)
        if (tile) tile->StartReplenish();
}

void GameManager::GiveCard() {
    engine::Time::SetTimeScale(0);
    gameState = GameState::PlacingCards;
    FlowHooks::OpenPopup(FlowHooks::Popups::NewCard);
    FlowHooks::MoveCamera(FlowHooks::CameraView::PlaceCards);
    if (Grid* grid = FindGrid(scene())) grid->Cleanup();
    OnGiveCard.Raise();
}

void GameManager::GameOver(bool playerWon) {
    // Only the first result of a battle counts.
    if (gameState != GameState::Playing) return;
    FlowHooks::gameSpeed = 1;
    engine::Time::SetTimeScale(1);
    gameState = GameState::Menu;
    didWin = playerWon;
    DifficultySettings::UpdateStreaks(didWin);
    framework::RoutineHelper::StopRoutine(gameOverPopup_);
    gameOverPopup_ = framework::RoutineHelper::DelayedCall(
        kGameOverPopupDelay, [] { FlowHooks::OpenPopup(FlowHooks::Popups::GameOver); });
}

void GameManager::GoToMenu() {
    FlowHooks::gameSpeed = 1;
    engine::Time::SetTimeScale(1);
    reachedNewLeaderboardDivision = PlayerData::Ranking::HasReachedNewDivision();
    PlayerData::Ranking::UpdateRanks();
    gameState = GameState::Menu;
    framework::RoutineHelper::StopRoutine(gameOverPopup_);
    engine::Scene* s = scene();
    if (s) {
        if (Grid* grid = FindGrid(s)) s->DestroyNow(grid->node());
        if (EnemyManager* opponent = s->FindComponent<EnemyManager>(true)) s->DestroyNow(opponent->node());
    }
    FlowHooks::DestroyHand();
    framework::RoutineHelper::StopRoutine(rebuild_);
    rebuild_ = framework::RoutineHelper::DelayedCall(0, [this] {
        BuildBattleObjects();
        FlowHooks::MoveCamera(FlowHooks::CameraView::MainMenu, true);
        FlowHooks::OpenPanel(FlowHooks::Panels::Main);
        FlowHooks::OpenOverlay(FlowHooks::Overlays::BottomBar);
    });
}

void GameManager::SetupGame() {
    FlowHooks::OpenPanel(FlowHooks::Panels::Ingame);
}

void GameManager::BuildBattleObjects() {
    engine::Scene* s = scene();
    const GameAssets* assets = GameAssets::Instance();
    if (!s || !assets) return;
    for (const std::string& name : {assets->grid, assets->enemyManager})
        if (!s->Instantiate(name)) engine::Log::Error("GameManager: no template " + name);
    OnBattleObjectsBuilt.Raise();
}

}  // namespace game
