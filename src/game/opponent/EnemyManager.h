#pragma once
// The opponent. It has no board of its own: it keeps cells of card stacks, grows them by one card
// after each wave and sends them as waves of boats that sail in from the sea. Buff cells do not
// sail; they live on as hidden buff tiles that strengthen the boats' unit tiles. It counts the
// waves, decides when one is over, and tells the game flow to hand the player a card or that the
// battle is won. Its position is the centre of the sea around the island.
#include <string>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/resources/AssetReader.h"
#include "engine/scene/Handle.h"
#include "framework/singletons/SingletonScene.h"
#include "game/content/CardId.h"
#include "game/content/CardTypes.h"
#include "game/opponent/EnemyCells.h"

namespace game {

class BoardTile;
class EnemyBoat;
class IUnitTileBuff;

// The manager's authored values ("EnemyManager.json"); unset fields keep these defaults.
struct EnemyManagerValues {
    float spawnRange = 13;
    float chanceToAddCardsToNewCell = 0.5f;
    float rotationMultiplier = 0.75f;
    float rotationReductionMultiplier = 0.75f;
    float startBoatSpawnDelay = 2;
    std::vector<CardToPull> cardStack;
    std::vector<int> totalWavesList{5, 10, 15};
    std::vector<TileType> offensiveTileTypes{TileType::Unit};

    void Read(engine::AssetReader& r);
};

class EnemyManager : public framework::SingletonScene<EnemyManager> {
public:
    struct BuffGridCell {
        int rotations = 0;
        engine::Handle<BoardTile> buffTile;  // a hidden instance under the manager
        int buffCount = 0;                   // boats buffed so far this wave
    };

    static constexpr float delayAfterWaveComplete = 1.35f;
    // Boats sail and land this high above the manager.
    static constexpr float kBoatHeight = 2.1f;
    // A buff tile strengthens boats while it has buffed no more than this many.
    static constexpr int kMaxBuffCount = 3;
    // Most spins of one opponent cell a single boat carries (see SpawnBoat): far above what the
    // campaign reaches (200 already cut level 19's boats short), low enough that a crafted
    // save's strength still loads within a frame.
    static constexpr int kMaxBoatRotations = 20000;

    // --- authored ---
    float spawnRange = 13;
    std::string enemyBoatPrefab = "Boat";
    float chanceToAddCardsToNewCell = 0.5f;
    float rotationMultiplier = 0.75f;
    float rotationReductionMultiplier = 0.75f;
    float startBoatSpawnDelay = 2;
    KingId kingId;
    std::vector<CardToPull> cardStack;
    std::vector<int> totalWavesList{5, 10, 15};
    std::vector<TileType> offensiveTileTypes{TileType::Unit};

    // --- state ---
    std::vector<GridCell> gridCells;  // the index is the cell id
    Wave currentWave;
    int totalWaves = 15;
    int waveIdx = 0;
    float startTime = 0;
    int lastRotations = 0;
    std::vector<BuffGridCell> buffGridCells;
    int cardsAddedCount = 0;

    void ApplyValues(const EnemyManagerValues& values);

    int WaveIdx() const { return waveIdx; }
    int TotalWaves() const { return totalWaves; }
    const KingId& KingIdOf() const { return kingId; }
    bool allWavesSpawned() const { return waveIdx >= totalWaves; }
    bool IsLastWave() const { return waveIdx + 1 >= totalWaves; }

    // The opponent king of the selected level.
    void LoadKing();
    // Battle set-up: the number of waves, the first cell and the first wave.
    void Load();
    // Restarts the wave clock.
    void GameStarted();
    // Gives the opponent one card: the next scripted one, else a random one.
    void PlaceCard();
    void PlaceCardRandom(const std::vector<TileType>& tileTypes);
    Wave BuildWave(float extraDelay);
    // Launches one boat; nothing for a spell.
    EnemyBoat* SpawnBoat(const std::vector<CardData>& cards, int rotations);
    std::vector<CardData> GetKingCardsAny() const;
    std::vector<CardData> GetKingCardsTile(const std::vector<TileType>& tileTypes) const;
    float GetDynamicRotationMultiplier() const;
    float GetDynamicRotationReductionMultiplier() const;
    // Whether the point projects strictly inside the screen through the game camera; true without one.
    static bool IsOnScreen(engine::Vec3 position);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void OnValueChanged() override {}

private:
    void CompleteWave();
    void DestroyBuffTiles();
    void BuffBoat(BoardTile& boatTile, int rotations);
    // Between a wave's end and the card that follows it, the next wave waits.
    bool awaitingCard_ = false;
};

}  // namespace game
