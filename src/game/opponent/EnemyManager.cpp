/*
 * Runs the opponent's side of a battle, from card stacks to boats. LoadKing and then Load prepare
 * the first wave; Update launches its boats against a clock that GameStarted restarts, and once
 * they are gone CompleteWave builds the next wave, pauses and hands out cards. Waves refer to
 * cells by index into gridCells, so cells are appended and not removed during a battle. Charge
 * flows from the player king's rotations into the cells, then in part onto each boat, where buff
 * tiles can add to it.
 */
#include "game/opponent/EnemyManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/math/Quat.h"
#include "engine/math/Transcendental.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "framework/geometry/ListExtensions.h"
#include "framework/routines/RoutineHelper.h"
#include "game/board/BoardTile.h"
#include "game/board/KingBattle.h"
#include "game/board/KingTile.h"
#include "game/content/CardAsset.h"
#include "game/content/ContentRanges.h"
#include "game/content/KingAsset.h"
#include "game/content/KingAssets.h"
#include "game/meta/DifficultySettings.h"
#include "game/opponent/BoatTiles.h"
#include "game/opponent/EnemyBoat.h"
#include "game/opponent/EnemyFlow.h"
#include "game/save/PlayerData.h"

namespace game {

namespace {

bool Contains(const std::vector<TileType>& types, TileType type) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

int PlayerKingRotations() {
    KingTile* king = KingTile::playerKingTile.Get();
    return king ? king->Rotations() : 0;
}

bool PlayerKingEnraged() {
    KingTile* king = KingTile::playerKingTile.Get();
    return king && king->IsEnraged();
}

}  // namespace

void EnemyManagerValues::Read(engine::AssetReader& r) {
    r.Optional("spawnRange", spawnRange, kDistance);
    r.Optional("chanceToAddCardsToNewCell", chanceToAddCardsToNewCell, kFraction);
    // The opponent king's spin follows these; beyond a few turns a second it is a blur.
    r.Optional("rotationMultiplier", rotationMultiplier, {0, 10});
    r.Optional("rotationReductionMultiplier", rotationReductionMultiplier, {0, 10});
    r.Optional("startBoatSpawnDelay", startBoatSpawnDelay, kDelay);
    if (r.Optional("cardStack", cardStack)) r.Size("cardStack", cardStack, 0, 100);
    // Waves per level: each is a card the opponent adds and a fleet it sends.
    r.Optional("totalWavesList", totalWavesList, {1, 100});
    // An empty list passes: PlaceCardRandom then draws from the whole deck, spells included.
    r.Optional("offensiveTileTypes", offensiveTileTypes);
    if (r.Ok() && totalWavesList.empty()) r.Fail("totalWavesList", "needs at least one entry");
    if (r.Ok()) r.Size("totalWavesList", totalWavesList, 1, 1000);
}

// Has to run before Load, which uses these values. The stack is copied because PlaceCard erases
// from the manager's own one as it deals.
void EnemyManager::ApplyValues(const EnemyManagerValues& values) {
    spawnRange = values.spawnRange;
    chanceToAddCardsToNewCell = values.chanceToAddCardsToNewCell;
    rotationMultiplier = values.rotationMultiplier;
    rotationReductionMultiplier = values.rotationReductionMultiplier;
    startBoatSpawnDelay = values.startBoatSpawnDelay;
    cardStack = values.cardStack;
    totalWavesList = values.totalWavesList;
    offensiveTileTypes = values.offensiveTileTypes;
}

void EnemyManager::Awake() {
    // The hook is a static method, so it holds no reference to this manager.
    BoardTile::isOnScreen = &EnemyManager::IsOnScreen;
}

void EnemyManager::OnEnable() {
    // Both events restart the wave clock, so time spent before the battle or on a card choice does
    // not count towards spawn times. They are registered under `this`, the key OnDisable removes
    // them by.
    KingBattle::onGameStarted.Add([this] { GameStarted(); }, this);
    EnemyFlow::onGameResumed.Add([this] { GameStarted(); }, this);
}

void EnemyManager::OnDisable() {
    KingBattle::onGameStarted.RemoveAll(this);
    EnemyFlow::onGameResumed.RemoveAll(this);
}

void EnemyManager::OnDestroy() {
    DestroyBuffTiles();
}

void EnemyManager::LoadKing() {
    kingId = KingId(KingAssets::Instance() ? KingAssets::Instance()->GetOpponentKing() : std::string());
}

// Needs LoadKing first, since random cards and the last wave's king come from that king's deck.
// Levels past the end of the list use its last entry: with {5, 10, 15}, level index 7 gets 15
// waves. The card is placed before BuildWave so that the first wave has a cell to send.
void EnemyManager::Load() {
    const int levelIdx = std::max(0, PlayerData::Levels::SelectedLevelIdx.value());
    if (!totalWavesList.empty())
        totalWaves =
            totalWavesList[std::min<size_t>(static_cast<size_t>(levelIdx), totalWavesList.size() - 1)];
    gridCells.clear();
    if (cardStack.empty())
        PlaceCardRandom(offensiveTileTypes);
    else
        PlaceCard();
    currentWave = BuildWave(0);
    EnemyFlow::ShowWaveCounter(waveIdx + 1, totalWaves);
}

void EnemyManager::GameStarted() {
    startTime = engine::Time::time();
}

void EnemyManager::PlaceCard() {
    if (!cardStack.empty()) {
        // The card leaves the stack before its cell is checked, so a bad entry is logged once and
        // dropped, not retried. With two cells, index 2 opens a third and index 3 is refused.
        // Scripted cards skip CanAddCard, so the script may stack what a random draw could not.
        const CardToPull pull = cardStack.front();
        cardStack.erase(cardStack.begin());
        if (pull.gridToPlaceOn < 0 || pull.gridToPlaceOn > static_cast<int>(gridCells.size())) {
            // A scripted card naming a cell beyond the next new one would leave a gap of cells.
            engine::Log::Error("Scripted opponent card \"" + pull.cardId.name + "\" names cell " +
                               std::to_string(pull.gridToPlaceOn) + " of " +
                               std::to_string(gridCells.size()));
            return;
        }
        if (pull.gridToPlaceOn == static_cast<int>(gridCells.size())) gridCells.emplace_back();
        gridCells[static_cast<size_t>(pull.gridToPlaceOn)].cards.push_back(CardData{pull.cardId, 0});
        ++cardsAddedCount;
        return;
    }
    // From the fourth card on, buffs can come up. The repeated entries are weights, as
    // PlaceCardRandom draws one entry of the list: three in four for a unit, one in four for a
    // buff.
    if (cardsAddedCount > 2)
        PlaceCardRandom({TileType::Unit, TileType::Unit, TileType::Unit, TileType::Buff});
    else
        PlaceCardRandom(offensiveTileTypes);
}

// Draws cards from the king's deck until one finds a place. If the deck has no card of the drawn
// kind, or none of the candidates fits, the opponent gets nothing this time.
void EnemyManager::PlaceCardRandom(const std::vector<TileType>& tileTypes) {
    std::vector<CardData> pool = tileTypes.empty() ? GetKingCardsAny() : GetKingCardsTile(tileTypes);
    if (!tileTypes.empty()) {
        const TileType kind =
            tileTypes[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(tileTypes.size())))];
        pool.erase(std::remove_if(pool.begin(), pool.end(),
                                  [&](const CardData& c) { return TileTypeOfCard(c) != kind; }),
                   pool.end());
    }
    // Rolled once for the whole call, so every candidate follows the same choice. Below
    // chanceToAddCardsToNewCell the existing cells are not even tried.
    const float r = engine::Random::Value();
    while (!pool.empty()) {
        const size_t pick = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(pool.size())));
        const CardData card = pool[pick];
        // Taking the candidate out of the pool is what ends the loop when nothing fits.
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(pick));
        if (r >= chanceToAddCardsToNewCell) {
            // The indices are shuffled, not the cells, because a cell's position is the id that
            // waves hold.
            std::vector<size_t> order(gridCells.size());
            for (size_t i = 0; i < order.size(); ++i) order[i] = i;
            framework::ListExtensions::Shuffle(order);
            for (size_t i : order) {
                if (!gridCells[i].CanAddCard(card)) continue;
                gridCells[i].cards.push_back(card);
                ++cardsAddedCount;
                return;
            }
        }
        const CardAsset* asset = card.cardId.value();
        // Reached when a new cell was rolled or no cell had room. A spell cannot start a cell, so
        // the next candidate is tried.
        if (!asset || asset->cardType == CardType::Spell) continue;
        GridCell cell;
        cell.cards.push_back(card);
        gridCells.push_back(std::move(cell));
        ++cardsAddedCount;
        return;
    }
}

// Charges the cells, then turns them into a launch list and a fresh set of buff tiles. Unit and
// king cells sail, buff cells become hidden tiles, and attack cells take no part. extraDelay
// pushes back every launch in the wave.
Wave EnemyManager::BuildWave(float extraDelay) {
    const int rotations = PlayerKingRotations();
    // Cells gain what the player king has turned since the last build: from 20 to 30 rotations,
    // each gets 10. lastRotations must be updated right after, or the same turns would be counted
    // twice.
    for (GridCell& cell : gridCells) cell.rotations += rotations - lastRotations;
    lastRotations = rotations;

    // With five waves this is waveIdx 4. The king's cell is appended after the charging above, so
    // its boat sails with a charge of 0. The break keeps it to one king even if the deck lists
    // more.
    if (waveIdx >= totalWaves - 1) {
        for (const CardData& card : GetKingCardsTile({TileType::King})) {
            GridCell king;
            king.cards.push_back(card);
            gridCells.push_back(std::move(king));
            break;
        }
    }

    std::vector<int> boatCells;
    std::vector<int> buffCells;
    for (size_t i = 0; i < gridCells.size(); ++i) {
        const TileType kind = gridCells[i].Kind();
        if (kind == TileType::Unit || kind == TileType::King) boatCells.push_back(static_cast<int>(i));
        if (kind == TileType::Buff) buffCells.push_back(static_cast<int>(i));
    }
    // Cells and times are shuffled separately, so neither the order of the list nor the order of
    // launching follows the order in which cells were made. With a start delay of 2 and three
    // boats the times are 2, 2.5 and 3 seconds.
    framework::ListExtensions::Shuffle(boatCells);
    std::vector<float> times;
    for (size_t i = 0; i < boatCells.size(); ++i)
        times.push_back(startBoatSpawnDelay + 0.5f * static_cast<float>(i) + extraDelay);
    framework::ListExtensions::Shuffle(times);

    // Last wave's tiles go first: the new ones carry the current cards and charge, and their boat
    // counts start again from 0.
    DestroyBuffTiles();
    engine::Scene* scene = node()->scene();
    for (int id : buffCells) {
        const GridCell& cell = gridCells[static_cast<size_t>(id)];
        // Neither cards[0] nor its asset can be missing here, since Kind answers Buff only after
        // resolving both.
        const CardAsset* asset = cell.cards[0].cardId.value();
        engine::Node* tileNode = scene->Templates().Instantiate(*scene, asset->boardTile, node());
        BoardTile* tile = tileNode ? tileNode->GetComponent<BoardTile>() : nullptr;
        if (!tile) {
            engine::Log::Error("Could not create the opponent buff tile \"" + asset->boardTile + "\"");
            if (tileNode) scene->DestroyNow(tileNode);
            continue;
        }
        tile->SetOwner(false);
        for (const CardData& card : cell.cards) tile->AddCard(card);
        tileNode->SetActive(false);
        // The charge is a copy taken now. Buff cells are not in the launch list, so Update does
        // not cut their charge and it keeps building from wave to wave.
        buffGridCells.push_back(BuffGridCell{cell.rotations, tile, 0});
    }

    Wave wave;
    for (size_t i = 0; i < boatCells.size(); ++i)
        wave.spawns.push_back(Wave::Spawn{boatCells[i], times[i], false});
    return wave;
}

void EnemyManager::DestroyBuffTiles() {
    for (BuffGridCell& cell : buffGridCells)
        if (BoardTile* tile = cell.buffTile.Get()) tile->node()->scene()->Destroy(tile->node());
    buffGridCells.clear();
}

// Launches the boats that are due and notices the end of a wave. A boat launched in this call
// still clears allLaunched, so completion is judged on a later update at the earliest. A wave
// without boats completes as soon as the other conditions hold.
void EnemyManager::Update() {
    if (!KingBattle::IsPlaying()) return;
    bool allLaunched = true;
    const float now = engine::Time::time();
    for (Wave::Spawn& spawn : currentWave.spawns) {
        if (spawn.hasSpawned) continue;
        allLaunched = false;
        if (now - startTime <= spawn.spawnTime) continue;
        if (spawn.cellId < 0 || spawn.cellId >= static_cast<int>(gridCells.size())) {
            // Marked as launched so that an unusable id cannot keep the wave open for good.
            spawn.hasSpawned = true;
            continue;
        }
        GridCell& cell = gridCells[static_cast<size_t>(spawn.cellId)];
        // The boat's share is worked out before the cell is cut, and the second multiplier is the
        // part that stays. Halfway through the waves, with the default values and no difficulty
        // bonus, they are 0.485 and 0.45: a cell with 10 rotations sends 4 and keeps 4.
        const auto launched =
            static_cast<int>(std::floor(GetDynamicRotationMultiplier() * static_cast<float>(cell.rotations)));
        // Set whatever SpawnBoat returns, so a boat that could not be created is not tried again
        // every frame.
        spawn.hasSpawned = true;
        SpawnBoat(cell.cards, launched);
        cell.rotations = static_cast<int>(
            std::floor(GetDynamicRotationReductionMultiplier() * static_cast<float>(cell.rotations)));
    }
    // An enraged player king holds the wave open even with the sea empty.
    if (allLaunched && !awaitingCard_ && EnemyBoat::enemyBoats.empty() && !PlayerKingEnraged())
        CompleteWave();
}

// Counts the finished wave, then either ends the battle or prepares the next one. The next wave is
// built before the opponent's new card is placed: a new cell first sails one wave later, while a
// card stacked on a unit cell already counts, because Update reads the cell's cards at launch.
void EnemyManager::CompleteWave() {
    ++waveIdx;
    EnemyFlow::ShowWaveCounter(waveIdx + 1, totalWaves);
    if (waveIdx >= totalWaves) {
        // Nothing more launches: the battle is over.
        currentWave.spawns.clear();
        // Stays set after the last wave, which keeps Update from completing it a second time.
        awaitingCard_ = true;
        KingBattle::GameOver(true);
        return;
    }
    engine::Time::SetTimeScale(0);
    // The wave that brings the king launches 3 seconds later than usual.
    currentWave = BuildWave(waveIdx + 1 >= totalWaves ? 3.0f : 0.0f);
    startTime = engine::Time::time();
    EnemyFlow::ShowWaveComplete();
    // Blocks completion, not launching. Without it a next wave that has no boats would complete
    // again during the delay.
    awaitingCard_ = true;
    // The manager may be destroyed before the delay is over, so the callback holds a handle and
    // does nothing if it no longer resolves.
    const engine::Handle<EnemyManager> self(this);
    framework::RoutineHelper::DelayedCall(
        delayAfterWaveComplete,
        [self] {
            EnemyManager* manager = self.Get();
            if (!manager) return;
            manager->awaitingCard_ = false;
            EnemyFlow::GiveCard();
            manager->PlaceCard();
        },
        true);
}

EnemyBoat* EnemyManager::SpawnBoat(const std::vector<CardData>& cards, int rotations) {
    if (cards.empty()) return nullptr;
    // A boat's load is built within one frame: however strong the opponent has grown, it stays a
    // boatload, so the frame ends and the battle goes on.
    rotations = std::clamp(rotations, 0, kMaxBoatRotations);
    const CardAsset* first = cards[0].cardId.value();
    if (!first || first->cardType == CardType::Spell) return nullptr;

    // Boats come from two opposite arcs of 45 degrees, around +z and -z. An angle of 0 gives
    // direction (0, 0, 1), so with a spawnRange of 13 the boat starts 13 units along z; the
    // rotation below turns it to face the manager.
    float angle = engine::Random::Range(-22.5f, 22.5f);
    if (engine::Random::Value() < 0.5f) angle += 180;
    const float radians = angle * 3.14159265358979f / 180.0f;
    const engine::Vec3 direction{engine::Sin(radians), 0, engine::Cos(radians)};
    engine::Scene* scene = node()->scene();
    engine::Node* boatNode = scene->Templates().Instantiate(*scene, enemyBoatPrefab, node());
    EnemyBoat* boat = boatNode ? boatNode->GetComponent<EnemyBoat>() : nullptr;
    if (!boat) {
        engine::Log::Error("Could not create the boat \"" + enemyBoatPrefab + "\"");
        if (boatNode) scene->DestroyNow(boatNode);
        return nullptr;
    }
    boatNode->SetPosition(node()->Position() + direction * spawnRange);
    boatNode->SetRotation(engine::Quat::LookRotation(direction * -1.0f));
    boat->enemyManager = this;
    boat->Load(cards, rotations);

    BoardTile* tile = boat->boardTile.Get();
    // Has to follow Load, which creates the tile unless one was preset. A king's tile gets no
    // buffs.
    if (tile && tile->tileType() == TileType::Unit) BuffBoat(*tile, rotations);
    return boat;
}

// Lets each matching buff tile act on a newly loaded boat, as often as the smaller of the two
// charges pays for. With 25 rotations on the buff, 40 on the boat and 10 required, 2.5 rounds up
// to 3 triggers; a charge of 0 on either side gives none.
void EnemyManager::BuffBoat(BoardTile& boatTile, int rotations) {
    if (boatTile.cards.empty()) return;
    for (BuffGridCell& cell : buffGridCells) {
        auto* buff = dynamic_cast<IUnitTileBuff*>(cell.buffTile.Get());
        // The count is tested before it goes up, so boats pass at 0, 1, 2 and 3, four per wave. A
        // matching boat uses up a place even if its charge triggers nothing.
        if (!buff || cell.buffCount > kMaxBuffCount || !buff->Affects(boatTile.cards[0])) continue;
        ++cell.buffCount;
        const float required = buff->GetRotationsRequiredToTrigger();
        if (required <= 0) continue;
        const float n = static_cast<float>(std::min(cell.rotations, rotations)) / required;
        const int times = n > 0 ? static_cast<int>(std::ceil(n)) : 0;
        for (int i = 0; i < times; ++i) buff->TriggerUnitTileBuff(boatTile, false);
    }
}

std::vector<CardData> EnemyManager::GetKingCardsAny() const {
    std::vector<CardData> cards;
    const KingAsset* king = kingId.value();
    if (!king) return cards;
    for (const CardId& id : king->deck) cards.push_back(CardData{id, 0});
    return cards;
}

// Spells and unknown cards have no tile kind and drop out here.
std::vector<CardData> EnemyManager::GetKingCardsTile(const std::vector<TileType>& tileTypes) const {
    std::vector<CardData> cards;
    for (const CardData& card : GetKingCardsAny()) {
        const std::optional<TileType> kind = TileTypeOfCard(card);
        if (kind && Contains(tileTypes, *kind)) cards.push_back(card);
    }
    return cards;
}

// Blends from 0.22 on the first wave towards rotationMultiplier, then adds the difficulty's share
// on top. In the last of five waves f is 0.8, so the default 0.75 gives 0.644 before difficulty.
// With no waves set, f is 1, which avoids dividing by zero.
float EnemyManager::GetDynamicRotationMultiplier() const {
    const float f = totalWaves > 0
                        ? std::clamp(static_cast<float>(waveIdx) / static_cast<float>(totalWaves), 0.0f, 1.0f)
                        : 1.0f;
    return (rotationMultiplier - 0.22f) * f + 0.22f + DifficultySettings::RotationMultiplier();
}

// The same blend, starting from 0.15, for the part of its charge a cell keeps after launching.
float EnemyManager::GetDynamicRotationReductionMultiplier() const {
    const float f = totalWaves > 0
                        ? std::clamp(static_cast<float>(waveIdx) / static_cast<float>(totalWaves), 0.0f, 1.0f)
                        : 1.0f;
    return (rotationReductionMultiplier - 0.15f) * f + 0.15f +
           DifficultySettings::RotationReductionMultiplier();
}

bool EnemyManager::IsOnScreen(engine::Vec3 position) {
    engine::Scene* scene = engine::Scene::Current();
    engine::Camera* camera = scene ? engine::Camera::Main(*scene) : nullptr;
    if (!camera) return true;
    const engine::Vec3 p = camera->WorldToScreenPoint(position);
    return p.x > 0 && p.y > 0 && p.x < static_cast<float>(engine::Screen::width()) &&
           p.y < static_cast<float>(engine::Screen::height());
}

}  // namespace game
