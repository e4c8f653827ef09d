#pragma once
// The spine of a battle: decides between the main menu and an immediate first battle, and drives
// the global state through start, card placement, play, the card gift between waves, game over and
// the return to the menu. It owns the time scale, the frame-rate target, the battle-wide events the
// board, the king and the opponent subscribe to, and the rerolls left in the battle. Everything in
// a battle reads GameState() to decide whether to act.
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Handle.h"
#include "framework/singletons/GameManagerBase.h"

namespace engine {
class Camera;
class Node;
}  // namespace engine

namespace game {

class GameManager : public framework::GameManagerBase<GameManager> {
public:
    enum class GameState : int32_t { Menu = 0, PlacingCards = 1, Playing = 2 };

    static constexpr int kTargetFrameRate = 60;
    // Game time between the result of a battle and the game-over popup.
    static constexpr float kGameOverPopupDelay = 1.75f;

    static inline bool IsInit = false;
    static inline GameState gameState = GameState::Menu;
    static inline bool didWin = false;
    static inline bool reachedNewLeaderboardDivision = false;
    static inline int CardRerolls = 0;

    static inline engine::Event<> OnPlaceCards;
    static inline engine::Event<> OnGiveCard;
    static inline engine::Event<> OnGameStarted;
    static inline engine::Event<> OnGameResumed;
    // The board and the opponent have been (re)built from their templates, as after every battle.
    static inline engine::Event<> OnBattleObjectsBuilt;

    static GameState State() { return gameState; }
    static bool IsPlaying() { return gameState == GameState::Playing; }

    // The scene's main camera, looked up again once the cached one is gone.
    engine::Camera* cam();
    // The camera on the first child of the main camera's object.
    engine::Camera* uiCam();

    void StartGame();
    void PlaceCards();
    void ResumeGame();
    void GiveCard();
    void GameOver(bool playerWon);
    void GoToMenu();
    void SetupGame();

    // Builds a board and an opponent from the battle templates.
    void BuildBattleObjects();

    // Debug keys F and G: record a win or a loss for the streaks, nothing else.
    void DebugWin();
    void DebugLose();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Back to the state before the first manager (between tests).
    static void ResetStatics();

private:
    void InstallBattleHooks();
    void ReplenishUnitTilesForLastWave();

    engine::Handle<engine::Camera> _cam;
    engine::Handle<engine::Camera> _uiCam;
    engine::RoutineHandle gameOverPopup_;
    engine::RoutineHandle rebuild_;
};

}  // namespace game
