#include "game/replay/BattleWatch.h"

#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "game/board/BoardTile.h"
#include "game/board/Grid.h"
#include "game/board/KingTile.h"
#include "game/content/CardTypes.h"
#include "game/flow/GameManager.h"
#include "game/opponent/EnemyManager.h"

namespace game::replay {

BattleWatch::BattleWatch() {
    Grid::OnCardWasAddedToTile.Add(
        [this](BoardTile* tile, const CardData&) {
            if (!done_ && tile && tile->IsPlayerOwned() && tile->tileType() == TileType::Unit)
                ++result_.unitsBuilt;
        },
        this);
}

BattleWatch::~BattleWatch() {
    Grid::OnCardWasAddedToTile.RemoveAll(this);
}

bool BattleWatch::Frame(engine::Scene& scene) {
    if (done_) return false;
    result_.gameSeconds += engine::Time::deltaTime();
    const bool playing = GameManager::IsPlaying();
    const bool menu = GameManager::State() == GameManager::GameState::Menu;
    if (EnemyManager* opponent = scene.FindComponent<EnemyManager>(true)) {
        result_.waves = opponent->WaveIdx();
        result_.totalWaves = opponent->TotalWaves();
    }
    // The last life is not counted down: the king falls with it. A battle left without a result
    // finds the board gone in this frame already, and no board is no king.
    KingTile* king = scene.FindComponent<Grid>(true) ? Grid::GetKing() : nullptr;
    result_.kingLives = king && !king->IsDead() ? king->kingLives : 0;
    if (wasPlaying_ && menu) {
        result_.won = GameManager::didWin;
        done_ = true;
        return true;
    }
    // A card gift pauses the battle; only the way to the menu ends it.
    if (playing || menu) wasPlaying_ = playing;
    return false;
}

}  // namespace game::replay
